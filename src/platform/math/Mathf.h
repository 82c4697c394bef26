#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace eng {

// Scalar helpers with the engine's conventions. Angles taken by Sin, Cos and the rest are radians;
// the *Angle helpers work in degrees.
class Mathf {
 public:
  static constexpr float kPI = 3.14159265358979323846f;
  static constexpr float kDeg2Rad = kPI / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPI;
  // The smallest positive float (a denormal): the smallest step between two floats, which is
  // the one next to zero. Not FLT_EPSILON, the step next to 1.
  static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon): relative to the larger magnitude, with
  // a floor of a few float steps so that zero equals zero and its nearest neighbours.
  static bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 8.0f * kEpsilon);
  }

  // min is checked first, so with min > max every value at or below min gives min and every
  // other value gives max.
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // t is clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to 0..1; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Steps current towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    return std::fabs(target - current) <= maxDelta ? target
                                                   : current + Sign(target - current) * maxDelta;
  }
  // As MoveTowards, in degrees, going the short way round.
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // A critically damped spring towards target that never overshoots it. velocity is the
  // caller's state between calls; maxSpeed caps the speed (kInfinity for none). smoothTime is
  // roughly the time to reach the target and is at least 1e-4.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  // As SmoothDamp, in degrees, going the short way round.
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float maxSpeed, float deltaTime);
  // Hermite ease between from and to; t is clamped to 0..1.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
  }

  // The shortest signed difference from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
  }
  // Lerp in degrees the short way round; t is clamped. The result is not wrapped to 0..360.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  // t wrapped into [0, length) for length > 0, negative t included.
  static float Repeat(float t, float length) {
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    return r >= length ? 0.0f : r;
  }
  // a wrapped into [0, n); n must be positive.
  static constexpr int Mod(int a, int n) {
    const int r = a % n;
    return r < 0 ? r + n : r;
  }
  // t bounced between 0 and length.
  static float PingPong(float t, float length) {
    return length - std::fabs(Repeat(t, length * 2.0f) - length);
  }

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as .NET's Math.Round.
  static float Round(float f) { return std::nearbyint(f); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // The smallest power of two >= value: 1 for values <= 1, at most 2^30.
  static int NextPowerOfTwo(int value);
  // The nearest power of two; halfway values go up. 1 for values <= 1, at most 2^30.
  static int ClosestPowerOfTwo(int value);

  // Smooth gradient noise in 0..1, 0.5 on every integer lattice point. The same inputs always
  // give the same value; non-finite inputs give 0.5.
  static float PerlinNoise(float x, float y);
};

}  // namespace eng
