#include "math/Quaternion.h"

#include <cmath>
#include <ostream>

#include "math/Glm.h"
#include "math/Mathf.h"
#include "math/VectorOps.h"

namespace eng {

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
         AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3::zero()) return identity();
  return FromGlm(glm::angleAxis(angleDegrees * Mathf::kDeg2Rad, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::zero()) return identity();
  const Vector3 r = Vector3::Cross(up.Normalized(), f);
  if (r.Magnitude() <= detail::kMinLength) return FromToRotation(Vector3::forward(), f);
  const Vector3 right = r.Normalized();
  const Vector3 u = Vector3::Cross(f, right);
  // The columns of the rotation matrix are the rotated right, up and forward axes.
  return FromGlm(glm::normalize(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(u), ToGlm(f)))));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  const float d = Vector3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Any perpendicular axis gives the half turn; prefer turning about up, so a horizontal
    // about-face stays upright.
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a).Normalized();
    if (axis == Vector3::zero()) axis = Vector3::ProjectOnPlane(Vector3::right(), a).Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float lengthSquared = Dot(q, q);
  if (lengthSquared <= 0.0f) return identity();
  return {-q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared, q.w / lengthSquared};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // glm::slerp takes the short way and falls back to a plain blend for near-equal inputs, which
  // it leaves unnormalised.
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                    a.w + (s * b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle <= maxDegreesDelta || angle == 0.0f) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The angle of the relative rotation, from atan2 rather than acos of the dot, which loses
  // most of its precision for small angles.
  const Quaternion r = Inverse(a) * b;
  const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::kRad2Deg;
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float toleranceDegrees) {
  return Angle(a, b) <= toleranceDegrees;
}

Vector3 Quaternion::EulerAngles() const {
  // Euler(x, y, z) is the matrix Ry * Rx * Rz. Its elements give sin x = -m12,
  // tan y = m02 / m22 and tan z = m10 / m11; at x = +-90 only y -+ z is defined, so z is 0 and
  // y comes from m20 and m00. Double precision keeps pitches near 90 accurate.
  double qx = x, qy = y, qz = z, qw = w;
  const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (length <= 0.0) return Vector3::zero();
  qx /= length;
  qy /= length;
  qz /= length;
  qw /= length;

  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  const double cosX = std::sqrt(m02 * m02 + m22 * m22);
  double ex = std::atan2(-m12, cosX);
  double ey = 0.0;
  double ez = 0.0;
  constexpr double kGimbal = 1e-4;
  if (cosX < kGimbal) {
    ey = std::atan2(-m20, m00);
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  const auto degrees = [](double radians) {
    return Mathf::Repeat(static_cast<float>(radians * 180.0 / 3.14159265358979323846), 360.0f);
  };
  return {degrees(ex), degrees(ey), degrees(ez)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
  const Quaternion q = Normalized();
  const Vector3 v{q.x, q.y, q.z};
  const float s = v.Magnitude();
  if (s <= 1e-7f) {
    angleDegrees = 0.0f;
    axis = Vector3::right();
    return;
  }
  angleDegrees = 2.0f * std::atan2(s, q.w) * Mathf::kRad2Deg;
  axis = v / s;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng
