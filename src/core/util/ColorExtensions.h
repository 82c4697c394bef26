/*
 * Builds a new colour from the three kept channels and the given value, which is passed on without
 * a range check.
 */
#pragma once

#include "math/Color.h"

// Copies of a colour with one channel replaced.
class ColorExtensions {
 public:
  static constexpr eng::Color SetR(const eng::Color& c, float v) { return {v, c.g, c.b, c.a}; }
  static constexpr eng::Color SetG(const eng::Color& c, float v) { return {c.r, v, c.b, c.a}; }
  static constexpr eng::Color SetB(const eng::Color& c, float v) { return {c.r, c.g, v, c.a}; }
  static constexpr eng::Color SetA(const eng::Color& c, float v) { return {c.r, c.g, c.b, v}; }
};
