/*
 * Makes Bullet's sphere for a collider; the signs of radius and scale are dropped, so radius 0.5
 * under scale (1, -3, 2) gives 1.5.
 */
#include "physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER(SphereCollider)

void SphereCollider::SetRadius(float radius) {
  SetLength(radius_, radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(std::abs(radius_) * largest);
}

}  // namespace eng
