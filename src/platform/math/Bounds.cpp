#include "math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "math/Mathf.h"

namespace eng {

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  // Slabs: the ray is inside the box for the overlap of the parameter ranges it spends
  // between each pair of faces.
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  float enter = 0.0f;
  float exit = Mathf::kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    if (std::fabs(direction) < 1e-12f) {
      if (origin < lo[axis] || origin > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - origin) / direction;
    float t1 = (hi[axis] - origin) / direction;
    if (t0 > t1) std::swap(t0, t1);
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    if (enter > exit) return false;
  }
  if (distance != nullptr) *distance = enter;
  return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace eng
