#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {

// A linear RGBA colour with float channels, nominally 0..1. Default-constructed to (0, 0, 0, 0).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // The warm yellow artists expect, not pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // t is clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // True when every channel is within tolerance.
  static bool Approximately(const Color& a, const Color& b, float tolerance = 1e-5f);

  // "#RRGGBBAA", or "#RRGGBB" without alpha; channels are clamped and rounded to 0..255.
  std::string ToHex(bool includeAlpha = true) const;
  // Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when
  // absent). On failure returns false and leaves out unchanged.
  static bool FromHex(std::string_view text, Color& out);

  constexpr Color& operator+=(const Color& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
  }
  constexpr Color& operator-=(const Color& o) {
    r -= o.r;
    g -= o.g;
    b -= o.b;
    a -= o.a;
    return *this;
  }
  constexpr Color& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    a *= s;
    return *this;
  }
  constexpr Color& operator/=(float s) {
    r /= s;
    g /= s;
    b /= s;
    a /= s;
    return *this;
  }

  friend constexpr Color operator+(Color x, const Color& y) { return x += y; }
  friend constexpr Color operator-(Color x, const Color& y) { return x -= y; }
  friend constexpr Color operator*(Color c, float s) { return c *= s; }
  friend constexpr Color operator*(float s, Color c) { return c *= s; }
  friend constexpr Color operator/(Color c, float s) { return c /= s; }
  // Channel by channel, as a tint.
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace eng
