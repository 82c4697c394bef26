/*
 * Integer coordinates with Vector3-style arithmetic that stays in int, so results are exact while
 * they fit. Float vectors enter through FloorToInt, CeilToInt or RoundToInt, and the explicit
 * conversion leads back to Vector3. There is no division operator, so a caller who divides has to
 * choose a rounding.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "math/Mathf.h"
#include "math/Vector3.h"

namespace eng {

// A 3D integer vector, for grid cells. Zero when default-constructed.
struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  static constexpr Vector3Int one() { return {1, 1, 1}; }
  static constexpr Vector3Int up() { return {0, 1, 0}; }
  static constexpr Vector3Int down() { return {0, -1, 0}; }
  static constexpr Vector3Int left() { return {-1, 0, 0}; }
  static constexpr Vector3Int right() { return {1, 0, 0}; }
  static constexpr Vector3Int forward() { return {0, 0, 1}; }
  static constexpr Vector3Int back() { return {0, 0, -1}; }

  // 0 is x, 1 is y, 2 is z.
  constexpr int operator[](int i) const {
    assert(i >= 0 && i < 3);
    // With asserts compiled out, an index outside 0..2 reads z.
    return i == 0 ? x : (i == 1 ? y : z);
  }
  // Returns a reference to the member itself, so v[1] = 4 sets y.
  constexpr int& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
  // Summed in int, also on behalf of Magnitude and Distance, so the total must fit: with 32-bit
  // int a lone component may reach 46340, whose square is 2147395600.
  constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
  // Explicit because float holds every integer exactly only up to 2^24; larger coordinates may be
  // rounded.
  constexpr explicit operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  // Subtracts in int and turns to float only for the root: (1, 2, 3) and (1, 5, 7) differ by (0,
  // -3, -4), giving 5.
  static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).Magnitude(); }
  static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Chosen per axis, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
  // 0).
  static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3Int FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  // Halves round to even, as Mathf::RoundToInt.
  static Vector3Int RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }

  constexpr Vector3Int& operator+=(const Vector3Int& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3Int& operator-=(const Vector3Int& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3Int& operator*=(int s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  // The left operand is a copy, so the compound operator can change it without touching the
  // caller's vector.
  friend constexpr Vector3Int operator+(Vector3Int a, const Vector3Int& b) { return a += b; }
  friend constexpr Vector3Int operator-(Vector3Int a, const Vector3Int& b) { return a -= b; }
  // No component may be the lowest int, whose negation does not fit.
  friend constexpr Vector3Int operator-(const Vector3Int& v) { return {-v.x, -v.y, -v.z}; }
  friend constexpr Vector3Int operator*(Vector3Int v, int s) { return v *= s; }
  friend constexpr Vector3Int operator*(int s, Vector3Int v) { return v *= s; }
  friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

}  // namespace eng
