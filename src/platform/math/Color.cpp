/*
 * Blends, compares and prints float colours, and converts them to and from hex text. Writing goes
 * through Color32, so a round trip keeps only 8 bits per channel. Reading checks the length, then
 * collects the channels in a local array before touching the result.
 */
#include "math/Color.h"

#include <array>
#include <cstdio>
#include <ostream>

#include "math/Color32.h"
#include "math/Mathf.h"

namespace eng {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

bool Color::Approximately(const Color& a, const Color& b, float tolerance) {
  // A NaN difference fails its comparison, so a NaN channel never counts as close.
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

std::string Color::ToHex(bool includeAlpha) const {
  const Color32 c(*this);
  // Ten chars hold the longest text: '#', eight digits and the terminator.
  std::array<char, 10> text{};
  if (includeAlpha) {
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  } else {
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", c.r, c.g, c.b);
  }
  return text.data();
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
  if (text.empty() || text.front() != '#') return false;
  const std::string_view digits = text.substr(1);
  const size_t count = digits.size();
  if (count != 3 && count != 4 && count != 6 && count != 8) return false;
  // Short forms have one digit per channel, doubled: "#F80" is "#FF8800".
  const size_t width = count <= 4 ? 1 : 2;
  const size_t channels = count / width;
  // Alpha starts at 1 because the 3- and 6-digit forms fill only three entries.
  std::array<float, 4> values{0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < channels; ++i) {
    int value = 0;
    for (size_t j = 0; j < width; ++j) {
      const int digit = HexDigit(digits[i * width + j]);
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    // Times 17 repeats a hex digit: 8 becomes 136, which is 0x88, and F becomes 255.
    values[i] = (width == 1 ? value * 17 : value) / 255.0f;
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace eng
