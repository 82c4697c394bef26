/*
 * Picks a random point in a box collider's local space, then carries it into world space.
 */
#include "core/util/Vector3Extensions.h"

#include "engine/Random.h"
#include "engine/Transform.h"
#include "physics/BoxCollider.h"

using namespace eng;

Vector3 Vector3Extensions::GetRandomPointInCollider(const BoxCollider& box) {
  const Vector3 half = box.Size() * 0.5f;
  const Vector3 local =
      box.Center() + Vector3(Random::Range(-half.x, half.x), Random::Range(-half.y, half.y),
                             Random::Range(-half.z, half.z));
  // Transforming last makes the point follow the box's rotation and scale.
  return box.GetTransform()->TransformPoint(local);
}
