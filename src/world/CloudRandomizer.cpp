/*
 * Scatters a ring's child clouds once at start, then each frame turns them to the target before
 * spinning the ring. Update does nothing until Start has stored the ring's transform, while
 * FollowPlayer fetches the transform itself and does not depend on Start.
 */
#include "world/CloudRandomizer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

ENG_REGISTER(CloudRandomizer)

namespace {

float Draw(const eng::Vector2& range) {
  return eng::Random::Range(range.x, range.y);
}

}  // namespace

void CloudRandomizer::Start() {
  _transform = GetTransform();
  CloudSpeed = Draw(CloudMovementSpeedRandomizer);
  for (eng::Transform* child : _transform->Children()) {
    clouds.emplace_back(child->GetGameObject());
    const float up = Draw(CloudDistanceBetweenRandomizer);
    const float along = Draw(CloudHeightRandomizer);
    // The draws add to the authored position: a cloud at local (5, 0, 0) that draws up 1 and along
    // 3 ends at (5, 1, 3).
    child->SetLocalPosition(child->LocalPosition() + eng::Vector3{0, up, along});
  }
}

void CloudRandomizer::FollowPlayer(eng::Transform* player) {
  if (player == nullptr) return;
  targetToLookAt = player;
  eng::Transform* ring = GetTransform();
  ring->SetPositionAndRotation(player->Position(), player->Rotation());
  ring->Rotate(eng::Vector3::up(), 50);
}

void CloudRandomizer::Update() {
  eng::Transform* ring = _transform.Get();
  if (ring == nullptr) return;
  if (const eng::Transform* target = targetToLookAt.Get()) {
    // The smaller count keeps GetChild in range when children have left the ring since Start.
    const int count = std::min(static_cast<int>(clouds.size()), ring->ChildCount());
    for (int i = 0; i < count; ++i)
      ring->GetChild(i)->LookAt(*target);
  }
  ring->Rotate(eng::Vector3::up(), eng::Time::DeltaTime() * CloudSpeed);
}
