#include "math/Mathf.h"

#include <cstdint>

#include "math/VectorOps.h"

namespace eng {

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                    deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
  constexpr int kLargest = 1 << 30;
  if (value > kLargest) return kLargest;
  int power = 1;
  while (power < value)
    power <<= 1;
  return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
  const int next = NextPowerOfTwo(value);
  const int previous = next > 1 ? next / 2 : 1;
  return value - previous < next - value ? previous : next;
}

namespace {

// Lattice coordinates wrap at 2^32, far beyond where float positions still have a fraction.
uint32_t LatticeCoordinate(double floored) {
  constexpr double kWrap = 4294967296.0;
  return static_cast<uint32_t>(floored - kWrap * std::floor(floored / kWrap));
}

// A well-mixed hash of a lattice point (the finaliser of a 32-bit integer mixer), so the noise
// needs no permutation table and has no short period.
uint32_t HashCell(uint32_t x, uint32_t y) {
  uint32_t h = (x * 0x8da6b343u) ^ (y * 0xd8163841u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// One of eight unit gradients, dotted with the offset from the lattice point.
float CornerGradient(uint32_t hash, float dx, float dy) {
  constexpr float kDiagonal = 0.70710678f;
  constexpr float kGradients[8][2] = {{1, 0},
                                      {-1, 0},
                                      {0, 1},
                                      {0, -1},
                                      {kDiagonal, kDiagonal},
                                      {-kDiagonal, kDiagonal},
                                      {kDiagonal, -kDiagonal},
                                      {-kDiagonal, -kDiagonal}};
  const float* g = kGradients[hash & 7u];
  return g[0] * dx + g[1] * dy;
}

float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const double fx = std::floor(static_cast<double>(x));
  const double fy = std::floor(static_cast<double>(y));
  const float dx = static_cast<float>(x - fx);
  const float dy = static_cast<float>(y - fy);
  const uint32_t ix = LatticeCoordinate(fx);
  const uint32_t iy = LatticeCoordinate(fy);

  const float n00 = CornerGradient(HashCell(ix, iy), dx, dy);
  const float n10 = CornerGradient(HashCell(ix + 1, iy), dx - 1.0f, dy);
  const float n01 = CornerGradient(HashCell(ix, iy + 1), dx, dy - 1.0f);
  const float n11 = CornerGradient(HashCell(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
  // With unit gradients 2D noise stays within +-sqrt(1/2); scale that onto 0..1.
  return Clamp01(0.5f + n * 0.70710678f);
}

}  // namespace eng
