/*
 * Measures integer grid distance and a vector's angle.
 */
#include "core/util/Vector2Extensions.h"

#include <cstdlib>

#include "math/Mathf.h"

using namespace eng;

int Vector2Extensions::ManhattanDistance(const Vector2Int& a, const Vector2Int& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

float Vector2Extensions::Rotation(const Vector2& v) {
  // Adding 180 moves the zero: (1, 0) gives 180, (0, 1) gives 270.
  return Mathf::Atan2(v.y, v.x) * Mathf::kRad2Deg + 180.0f;
}
