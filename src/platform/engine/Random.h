#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>

#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng {

// The process-wide random source: one std::mt19937 behind a static API. Every draw is built from
// the generator's raw 32-bit outputs by our own arithmetic, never by the standard library's
// distributions, so a seed gives the same run on every platform and standard library.
// A reset (ResetRegistry) re-seeds with the last InitState seed, 0 if none was given.
class Random {
 public:
  static void InitState(uint32_t seed);

  // [min, max); min when max <= min. Every value in the range is equally likely.
  static int Range(int min, int max);

  // A value between min and max, both included; min may be greater than max.
  static float Range(float min, float max);

  // [0, 1], both included.
  static float Value();

  // Uniform over the ball, the sphere's surface and the disc of radius 1.
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();

  // A uniform integer in [0, bound); 0 when bound is 0.
  static uint32_t Below(uint32_t bound);

  // Fisher-Yates over a random-access range, using this generator.
  template <class It>
  static void Shuffle(It first, It last) {
    const auto count = static_cast<uint64_t>(std::distance(first, last));
    for (uint64_t i = count; i > 1; --i) {
      const uint32_t j = Below(static_cast<uint32_t>(i));
      std::iter_swap(first + static_cast<std::ptrdiff_t>(i - 1),
                     first + static_cast<std::ptrdiff_t>(j));
    }
  }

  // The generator itself, for code that needs raw draws.
  static std::mt19937& Generator();

  static void Reset();
};

}  // namespace eng
