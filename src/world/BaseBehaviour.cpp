/*
 * Supplies the defaults that behaviours inherit, and helpers for those that hold lists or need the
 * level's points. Complete only sets done, and the default IsCompleted returns false without
 * reading it, so a derived class that is to finish must override IsCompleted.
 */
#include "world/BaseBehaviour.h"

#include "core/The.h"
#include "debug/DrawArrow.h"
#include "world/AIDirector.h"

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

// Handing lastPosition back unchanged lets the drawn route continue across a behaviour that goes
// nowhere.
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
    // Types without a create function are left out. The tags keep the order of RegisteredTypes, as
    // nothing is sorted here.
    if (info->create != nullptr && info->DerivesFrom(eng::TypeOf<BaseBehaviour>()))
      tags.push_back(info->name);
  }
  return tags;
}

POIPoints* BaseBehaviour::LevelPoints() {
  const AIDirector* director = The::Director.Get();
  return director != nullptr ? director->GetPoints() : nullptr;
}

bool BaseBehaviour::IsListValid(const std::vector<std::unique_ptr<BaseBehaviour>>& list) {
  if (list.empty()) return false;
  for (const auto& behaviour : list) {
    if (!behaviour->IsValid()) return false;
  }
  return true;
}

// With three behaviours, 0 to 2 give an entry while -1 and 3 give null. The list keeps ownership
// of what is returned.
BaseBehaviour* BaseBehaviour::At(const std::vector<std::unique_ptr<BaseBehaviour>>& list,
                                 int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size()
             ? list[static_cast<size_t>(index)].get()
             : nullptr;
}

eng::Vector3 BaseBehaviour::DrawLeg(const eng::Vector3& from, const eng::Vector3& to,
                                    const eng::Color& color) {
  DrawArrow::ForGizmo(from, to - from, color);
  return to;
}
