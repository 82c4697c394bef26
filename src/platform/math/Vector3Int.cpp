/*
 * Streams a Vector3Int as (x, y, z) in decimal by default.
 */
#include "math/Vector3Int.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace eng
