/*
 * Forwards Vector4's out-of-line operations to the shared detail templates, which call back into
 * its Dot, Magnitude and zero, so w counts like the other coordinates.
 */
#include "math/Vector4.h"

#include <ostream>

#include "math/Mathf.h"
#include "math/VectorOps.h"

namespace eng {

Vector4 Vector4::Normalized() const {
  return detail::Normalized(*this);
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
  // Returns target itself once within reach; a negative step moves away from it.
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& v, const Vector4& onNormal) {
  // Divides by onNormal's squared length, so it need not be unit length.
  return detail::Project(v, onNormal);
}

bool Vector4::Approximately(const Vector4& a, const Vector4& b, float tolerance) {
  return detail::Approximately(a, b, tolerance);
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace eng
