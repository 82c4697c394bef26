#include "engine/Random.h"

#include <cmath>

#include "engine/ResetRegistry.h"

namespace eng {

namespace {

struct State {
  uint32_t seed = 0;
  std::mt19937 generator{0};
};

State& TheState() {
  static State state;
  return state;
}

const bool kRandomReset = (ResetRegistry::Add(&Random::Reset), true);

// [0, 1] with both ends reachable.
double UnitDouble() {
  return static_cast<double>(Random::Generator()()) / 4294967295.0;
}

// Rejection from the enclosing cube: uniform, and the same draws on every platform. Coordinates
// are drawn one statement at a time because argument evaluation order is unspecified.
Vector3 PointInBall(float minSqrMagnitude) {
  for (;;) {
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const float z = Random::Range(-1.0f, 1.0f);
    const Vector3 point(x, y, z);
    const float sqr = point.SqrMagnitude();
    if (sqr <= 1.0f && sqr >= minSqrMagnitude) return point;
  }
}

}  // namespace

void Random::InitState(uint32_t seed) {
  State& state = TheState();
  state.seed = seed;
  state.generator.seed(seed);
}

void Random::Reset() {
  TheState().generator.seed(TheState().seed);
}

std::mt19937& Random::Generator() {
  return TheState().generator;
}

uint32_t Random::Below(uint32_t bound) {
  if (bound == 0) return 0;
  // Rejecting the top partial block of 2^32 keeps every residue equally likely.
  constexpr uint64_t kSpan = uint64_t{1} << 32;
  const uint64_t limit = kSpan - kSpan % bound;
  uint64_t draw = Generator()();
  while (draw >= limit)
    draw = Generator()();
  return static_cast<uint32_t>(draw % bound);
}

Vector3 Random::InsideUnitSphere() {
  return PointInBall(0.0f);
}

Vector3 Random::OnUnitSphere() {
  // Points very near the centre would give a poorly defined direction.
  const Vector3 point = PointInBall(1e-4f);
  const float scale = 1.0f / std::sqrt(point.SqrMagnitude());
  return {point.x * scale, point.y * scale, point.z * scale};
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const Vector2 point(x, y);
    if (point.SqrMagnitude() <= 1.0f) return point;
  }
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
  return static_cast<int>(int64_t{min} + Below(span));
}

float Random::Value() {
  return static_cast<float>(UnitDouble());
}

float Random::Range(float min, float max) {
  // In double so that max - min cannot overflow; lerp is exact at both ends and never leaves
  // them, whichever is greater.
  return static_cast<float>(
      std::lerp(static_cast<double>(min), static_cast<double>(max), UnitDouble()));
}

}  // namespace eng
