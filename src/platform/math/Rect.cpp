/*
 * Prints a rectangle as its minimum corner and size, not its maximum corner.
 */
#include "math/Rect.h"

#include <ostream>

namespace eng {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
            << ')';
}

}  // namespace eng
