/*
 * Provides exact integer arithmetic on pairs, with conversions to and from Vector2. Going to float
 * needs an explicit cast, and coming back means choosing floor, ceiling or rounding by name, so
 * neither direction happens silently. The binary operators are built on the compound ones, which
 * therefore define the arithmetic.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <iosfwd>

#include "math/Mathf.h"
#include "math/Vector2.h"

namespace eng {

// A 2D integer vector, for grid cells and pixel sizes. Zero when default-constructed.
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x, int y) : x(x), y(y) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  // 0 is x, 1 is y.
  constexpr int operator[](int i) const {
    // Only 0 and 1 are valid; the check disappears when NDEBUG is defined.
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  constexpr int& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
  // The sum is formed in int before Magnitude converts it, so it must fit: components up to 32767
  // in size do, giving at most 2147352578.
  constexpr int SqrMagnitude() const { return x * x + y * y; }
  constexpr explicit operator Vector2() const {
    // float represents every integer exactly only up to 16777216 in size; larger components may be
    // rounded.
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).Magnitude(); }
  static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
    return {a.x * b.x, a.y * b.y};
  }
  static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static Vector2Int FloorToInt(const Vector2& v) {
    // Floor differs from a plain cast below zero: -0.5 becomes -1, not 0, so grid cells keep equal
    // width across the origin.
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
  }
  static Vector2Int CeilToInt(const Vector2& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
  }
  // Halves round to even, as Mathf::RoundToInt.
  static Vector2Int RoundToInt(const Vector2& v) {
    // 0.5 becomes 0, while 1.5 and 2.5 both become 2.
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
  }

  constexpr Vector2Int& operator+=(const Vector2Int& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2Int& operator-=(const Vector2Int& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2Int& operator*=(int s) {
    x *= s;
    y *= s;
    return *this;
  }

  // The left operand is taken by value, so += changes a copy and the caller's vector stays as it
  // was.
  friend constexpr Vector2Int operator+(Vector2Int a, const Vector2Int& b) { return a += b; }
  friend constexpr Vector2Int operator-(Vector2Int a, const Vector2Int& b) { return a -= b; }
  friend constexpr Vector2Int operator-(const Vector2Int& v) { return {-v.x, -v.y}; }
  friend constexpr Vector2Int operator*(Vector2Int v, int s) { return v *= s; }
  friend constexpr Vector2Int operator*(int s, Vector2Int v) { return v *= s; }
  friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

}  // namespace eng
