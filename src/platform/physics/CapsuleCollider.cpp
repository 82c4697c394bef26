/*
 * Turns a capsule's radius, height and axis into a Bullet shape, while setters pass real changes
 * to the base class, which notes them for the physics world.
 */
#include "physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

ENG_REGISTER(CapsuleCollider)

void CapsuleCollider::SetRadius(float radius) {
  SetLength(radius_, radius);
}

void CapsuleCollider::SetHeight(float height) {
  SetLength(height_, height);
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider on \"{}\": direction {} is not 0 (x), 1 (y) or 2 (z)", Name(),
               direction);
    return;
  }
  if (direction == direction_) return;
  direction_ = direction;
  GeometryChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  // Content may hold any number; an axis out of range counts as y.
  const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  float across = 0;
  for (int i = 0; i < 3; ++i) {
    if (i != axis) across = std::max(across, std::abs(scale[i]));
  }
  const float radius = std::abs(radius_) * across;
  const float line = std::max(0.0f, std::abs(height_) * std::abs(scale[axis]) - 2 * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, line);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, line);
    default:
      return std::make_unique<btCapsuleShape>(radius, line);
  }
}

}  // namespace eng
