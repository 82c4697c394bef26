/*
 * Implements the 3D vector operations that are not inline, sharing its stepping, projection,
 * clamping and damping code with the detail helpers. Slerp goes through Quaternion to turn
 * directions, while Quaternion::FromToRotation calls ProjectOnPlane here, so the two types depend
 * on each other.
 */
#include "math/Vector3.h"

#include <ostream>

#include "math/Mathf.h"
#include "math/Quaternion.h"
#include "math/VectorOps.h"

namespace eng {

float Vector3::Distance(const Vector3& a, const Vector3& b) {
  return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  // Clamped once here because both the turn and the length blend below use the unclamped versions.
  t = Mathf::Clamp01(t);
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  // A near-zero vector has no usable direction and would be divided by its length below, so blend
  // in a straight line instead.
  if (lengthA <= detail::kMinLength || lengthB <= detail::kMinLength) {
    return LerpUnclamped(a, b, t);
  }
  const Vector3 dirA = a / lengthA;
  // For opposite directions FromToRotation picks a perpendicular axis, so the path is still
  // defined.
  const Quaternion turn = Quaternion::FromToRotation(dirA, b / lengthB);
  // Direction and length blend separately: (2, 0, 0) to (0, 4, 0) at t = 0.5 turns 45 degrees and
  // has length 3, about (2.12, 2.12, 0).
  return Quaternion::SlerpUnclamped(Quaternion::identity(), turn, t) * dirA *
         Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // atan2 of cross and dot keeps precision for small angles, where acos of the dot does not.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // axis only decides the sign; the angle is not measured in the plane perpendicular to it.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  return detail::Project(v, onNormal);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // Subtracting the part along the normal leaves the part in the plane: (1, 2, 3) with normal (0,
  // 1, 0) gives (1, 0, 3).
  return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  return detail::ClampMagnitude(v, maxLength);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Vector3::Approximately(const Vector3& a, const Vector3& b, float tolerance) {
  return detail::Approximately(a, b, tolerance);
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace eng
