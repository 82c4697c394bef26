#include "world/BaseBehaviour.h"

ENG_REGISTER(BaseBehaviour)

void BaseBehaviour::OnPathFinished(Actor&) {}

void BaseBehaviour::GameUpdate(Actor&, float) {}

eng::Vector3 BaseBehaviour::GetPoint() {
  return eng::Vector3::zero();
}

bool BaseBehaviour::IsValid() {
  return true;
}

bool BaseBehaviour::IsCompleted() {
  return false;
}

bool BaseBehaviour::IsFinalAction() {
  return false;
}

eng::Vector3 BaseBehaviour::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color&) {
  return lastPosition;
}

void BaseBehaviour::Initialize(Actor&) {}

void BaseBehaviour::Complete() {
  done = true;
}

std::vector<std::string> BaseBehaviour::Registered() {
  std::vector<std::string> tags;
  for (const eng::TypeInfo* info : eng::RegisteredTypes()) {
    if (info->create != nullptr && info->DerivesFrom(eng::TypeOf<BaseBehaviour>()))
      tags.push_back(info->name);
  }
  return tags;
}
