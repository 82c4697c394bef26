#pragma once

#include <cmath>
#include <iosfwd>

#include "math/Vector3.h"

namespace eng {

// A rotation as a unit quaternion (x, y, z imaginary, w real). Default-constructed to identity.
// Rotations follow the standard formula v' = q v q*; in the engine's left-handed space a positive
// angle turns clockwise as seen from the axis's positive end: positive x (pitch) looks down,
// positive y (yaw) turns right. Euler angles are degrees, applied z, then x, then y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion identity() { return {}; }

  // qy * qx * qz: z is applied first, then x, then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Identity when axis is zero.
  static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
  // The rotation whose forward is `forward` and whose up lies as close to `up` as it can.
  // Identity when forward is zero; FromToRotation(forward(), forward) when forward is parallel
  // to up (or up is zero).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // The shortest rotation taking the direction of from onto the direction of to; for opposite
  // directions, half a turn about an axis perpendicular to from (up when from is horizontal).
  // Identity when either is zero.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  // Shortest path; t clamped to 0..1.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the shortest path; t clamped to 0..1.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);
  // The angle in degrees between two rotations, 0..180.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // True when both describe the same rotation to within toleranceDegrees (q and -q agree).
  static bool Approximately(const Quaternion& a, const Quaternion& b,
                            float toleranceDegrees = 0.01f);

  // Euler angles (x, y, z) in degrees, each in [0, 360), such that Euler(result) is this
  // rotation. x comes out in 0..90 or 270..360; at x = 90 or 270 all the roll is reported as
  // yaw and z is 0.
  Vector3 EulerAngles() const;
  // Unit length; identity when the length is below 1e-5.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  Quaternion Inverse() const { return Inverse(*this); }
  // angleDegrees in 0..360 about a unit axis; (1, 0, 0) when the angle is 0.
  void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

  // Composition: (a * b) * v == a * (b * v). Inline, as GLM computes them term for term (the
  // same bits): transforms and bodies compose many rotations a frame.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 uv = Vector3::Cross(axis, v);
    const Vector3 uuv = Vector3::Cross(axis, uv);
    return v + (uv * q.w + uuv) * 2.0f;
  }
  friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Inline: every rotation written to a transform is normalised, many a frame.
inline Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length <= detail::kMinLength) return identity();
  return {x / length, y / length, z / length, w / length};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace eng
