/*
 * Four-component float arithmetic in which w is an ordinary coordinate: it counts in Dot, lengths,
 * distances and comparisons, and nothing here divides by it implicitly. Lengths build on Dot, and
 * the binary operators on the compound ones, so a change to those carries through. Operations with
 * a threshold or a clamp are defined out of line.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "math/Vector3.h"

namespace eng {

// A 4D vector, mostly for homogeneous points and matrix columns. Zero when default-constructed.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // For homogeneous points pass w = 1, so that a matrix's translation applies; w = 0 makes a
  // direction, which translation leaves alone.
  constexpr Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Drops w.
  constexpr Vector3 Xyz() const { return {x, y, z}; }

  // 0 is x, 1 is y, 2 is z, 3 is w.
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  // Unit length; zero when the magnitude is below 1e-5.
  Vector4 Normalized() const;
  // Normalized returns a new value, so the old components are all read before any is overwritten.
  // A vector too short to have a direction becomes zero.
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Includes w: two points with equal x, y and z but w of 1 and 3 are 2 apart.
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
  // t is clamped to 0..1.
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  // A t outside 0..1 extrapolates: from 2 to 6, t = 1.5 gives 8. At t = 1 rounding may leave the
  // result slightly off b.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  // Zero when onNormal is no longer than 1e-5.
  static Vector4 Project(const Vector4& v, const Vector4& onNormal);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // A comparison with NaN is false and picks b, so a NaN in a is dropped while one in b is kept.
  // Max does the same.
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z,
            a.w < b.w ? a.w : b.w};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z,
            a.w > b.w ? a.w : b.w};
  }
  // True when the two are within tolerance of each other (distance).
  static bool Approximately(const Vector4& a, const Vector4& b, float tolerance = 1e-5f);

  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  // s is a copy, so v /= v.w divides all four components by the old w, even though w itself
  // changes last. Zero is not checked for: IEEE floats then give infinities, or NaN for 0 / 0.
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  friend constexpr Vector4 operator+(Vector4 a, const Vector4& b) { return a += b; }
  friend constexpr Vector4 operator-(Vector4 a, const Vector4& b) { return a -= b; }
  friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return v *= s; }
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v *= s; }
  friend constexpr Vector4 operator/(Vector4 v, float s) { return v /= s; }
  // Exact per component, so a vector holding NaN does not equal itself; Approximately allows for
  // rounding.
  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace eng
