#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "math/Vector2.h"
#include "math/VectorOps.h"

namespace eng {

// A 3D vector in the engine's left-handed space: x right, y up, z forward. Zero when
// default-constructed. == compares exactly; use Approximately for computed values. Vectors
// shorter than 1e-5 count as zero wherever a direction is needed.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  // z = 0.
  constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // 0 is x, 1 is y, 2 is z.
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit length; zero when the magnitude is below 1e-5.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The usual formula; in this left-handed space Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  // t is clamped to 0..1.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Turns the direction and lerps the length; t is clamped to 0..1. Falls back to Lerp when
  // either vector is zero.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  // Moves at most maxDistanceDelta towards target, never past it.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle in degrees, negative when Cross(from, to) points against axis.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Zero when onNormal is zero.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
    const float twoDot = -2.0f * Dot(normal, inDirection);
    return {inDirection.x + twoDot * normal.x, inDirection.y + twoDot * normal.y,
            inDirection.z + twoDot * normal.z};
  }
  // Component-wise product.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // See Mathf::SmoothDamp; the speed cap applies to the vector's length.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // True when the two are within tolerance of each other (distance).
  static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f);

  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
  friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Inline: physics and placement code normalise many vectors a frame.
inline Vector3 Vector3::Normalized() const {
  return detail::Normalized(*this);
}

std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace eng
