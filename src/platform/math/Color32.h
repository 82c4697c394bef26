#pragma once

#include <cstdint>
#include <iosfwd>

#include "math/Color.h"

namespace eng {

// An RGBA colour with 8-bit channels. Default-constructed to (0, 0, 0, 0).
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
  // Channels clamped to 0..1, then rounded to 0..255.
  explicit Color32(const Color& c);

  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace eng
