/*
 * Prints an integer vector as (x, y), for example (3, -2).
 */
#include "math/Vector2Int.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
  return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace eng
