/*
 * Quantises float colours to bytes, clamping before rounding so that the cast to uint8_t stays in
 * range: 0.5 becomes 127.5, then 128.
 */
#include "math/Color32.h"

#include <ostream>

#include "math/Mathf.h"

namespace eng {

namespace {

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
  // Without int the stream would print the bytes as characters.
  return os << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
            << ')';
}

}  // namespace eng
