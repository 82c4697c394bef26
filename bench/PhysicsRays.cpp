// Nearest-hit rays against a level of 500 static colliders: the physics world's queries (the
// broadphase's boxes walked nearest first, then exact shape tests) against a plain loop that tests
// every collider.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "BenchEngine.h"
#include "BenchLevel.h"
#include "engine/Engine.h"
#include "math/Quaternion.h"
#include "physics/Physics.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

constexpr int kRays = 1024;
constexpr float kRayLength = 200;
using bench::kMiss;

struct RayCase {
  Vector3 origin;
  Vector3 direction;
};

struct Scene {
  bench::Level level;
  std::vector<RayCase> rays;
};

Scene BuildScene() {
  std::mt19937 rng(7);
  Scene scene{bench::BuildLevel(rng), {}};
  // Shots across the level from head height, a little up or down.
  std::uniform_real_distribution<float> ground(-100, 100);
  std::uniform_real_distribution<float> turn(0, 360);
  std::uniform_real_distribution<float> height(1, 3);
  std::uniform_real_distribution<float> pitch(-0.15f, 0.15f);
  for (int i = 0; i < kRays; ++i) {
    const Vector3 origin{ground(rng), height(rng), ground(rng)};
    const Vector3 flat = Quaternion::Euler(0, turn(rng), 0) * Vector3::forward();
    scene.rays.push_back({origin, (flat + Vector3{0, pitch(rng), 0}).Normalized()});
  }
  return scene;
}

float BruteForceNearest(const bench::Level& level, const RayCase& ray) {
  return bench::BruteForceNearest(level, ray.origin, ray.direction, kRayLength);
}

float PhysicsNearest(const RayCase& ray) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength)) return kMiss;
  return hit.distance;
}

// Rays whose nearest hit the two answers place more than a centimetre apart: none expected.
int Disagreements(const Scene& scene) {
  int count = 0;
  for (const RayCase& ray : scene.rays) {
    const float a = PhysicsNearest(ray);
    const float b = BruteForceNearest(scene.level, ray);
    if (std::isinf(a) != std::isinf(b) || (!std::isinf(a) && std::abs(a - b) > 0.01f)) ++count;
  }
  return count;
}

// Casts the level's rays in turn with `nearest` and reports rays per second.
template <class Nearest>
void CastRays(benchmark::State& state, const Scene& scene, const Nearest& nearest) {
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const float d = nearest(scene.rays[i++ % scene.rays.size()]);
    hits += std::isinf(d) ? 0 : 1;
    benchmark::DoNotOptimize(d);
  }
  state.counters["rays_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit_share"] =
      static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_PhysicsRaycast(benchmark::State& state) {
  bench::StartEngine();
  const Scene scene = BuildScene();
  eng::Physics::SyncTransforms();
  CastRays(state, scene, PhysicsNearest);
  state.counters["disagreements"] = Disagreements(scene);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PhysicsRaycast);

void BM_BruteForceRaycast(benchmark::State& state) {
  bench::StartEngine();
  const Scene scene = BuildScene();
  CastRays(state, scene,
           [&scene](const RayCase& ray) { return BruteForceNearest(scene.level, ray); });
  eng::Engine::Shutdown();
}
BENCHMARK(BM_BruteForceRaycast);

}  // namespace

BENCHMARK_MAIN();
