/*
 * Intersects a ray with a plane and prints planes as text.
 */
#include "math/Plane.h"

#include <cmath>
#include <ostream>

namespace eng {

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float approach = Vector3::Dot(ray.direction, normal);
  if (std::fabs(approach) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  // A ray starting 5 above the plane and pointing straight down has approach -1, so enter is 5;
  // starting on the plane returns false.
  enter = -GetDistanceToPoint(ray.origin) / approach;
  return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& os, const Plane& p) {
  return os << "Normal: " << p.normal << ", Distance: " << p.distance;
}

}  // namespace eng
