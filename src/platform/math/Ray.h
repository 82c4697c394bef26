#pragma once

#include <iosfwd>

#include "math/Vector3.h"

namespace eng {

// A half-line from origin along direction. The constructor normalises direction; a
// default-constructed ray is all zero.
struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction)
      : origin(origin), direction(direction.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace eng
