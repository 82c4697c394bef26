/*
 * Holds the 2D vector operations kept out of the header's inline arithmetic. Stepping, length
 * clamping, damping and approximate comparison forward to detail helpers that Vector3 also calls,
 * so a change there reaches both types. Angles are worked out here from the cross and dot
 * products.
 */
#include "math/Vector2.h"

#include <ostream>

#include "math/Mathf.h"
#include "math/VectorOps.h"

namespace eng {

Vector2 Vector2::Normalized() const {
  return detail::Normalized(*this);
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
  return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  // atan2 of cross and dot keeps precision for small angles, where acos of the dot does not.
  const float cross = from.x * to.y - from.y * to.x;
  // fabs drops the turn direction, which keeps the result in 0..180.
  return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // The sign comes from the cross product, which Angle discards: (1, 0) to (0, 1) has cross 1,
  // giving +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& normal) {
  // normal must have unit length: (1, -1) against (0, 1) has dot -1 and becomes (1, 1).
  return inDirection - normal * (2.0f * Dot(normal, inDirection));
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  return detail::ClampMagnitude(v, maxLength);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Vector2::Approximately(const Vector2& a, const Vector2& b, float tolerance) {
  return detail::Approximately(a, b, tolerance);
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
  return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace eng
