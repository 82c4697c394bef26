#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

namespace eng {

struct Vector3;

// A 2D vector: x right, y up. Zero when default-constructed. == compares exactly; use
// Approximately for computed values.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}
  // Drops z. Defined in Vector3.h.
  constexpr explicit Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // 0 is x, 1 is y.
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Unit length; zero when the magnitude is below 1e-5.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  // t is clamped to 0..1.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves at most maxDistanceDelta towards target, never past it.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Angle in degrees, positive when to is counter-clockwise from from.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static Vector2 Reflect(const Vector2& inDirection, const Vector2& normal);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  // See Mathf::SmoothDamp; the speed cap applies to the vector's length.
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // True when the two are within tolerance of each other (distance).
  static bool Approximately(const Vector2& a, const Vector2& b, float tolerance = 1e-5f);

  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
  friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
  friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace eng
