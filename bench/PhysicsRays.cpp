// Nearest-hit rays against a level of 500 static colliders: the physics world's queries (Bullet's
// broadphase, then exact shape tests) against a plain loop that tests every collider.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "BenchEngine.h"
#include "PlainBox.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/SphereCollider.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

constexpr int kBoxes = 400;
constexpr int kSpheres = 100;
constexpr int kRays = 1024;
constexpr float kRayLength = 200;
using bench::kMiss;
using Box = bench::PlainBox;

struct Sphere {
  Vector3 center;
  float radius;
};

struct RayCase {
  Vector3 origin;
  Vector3 direction;
};

// The same level twice: as scene colliders, and as plain shapes for the loop.
struct Level {
  std::vector<Box> boxes;
  std::vector<Sphere> spheres;
  std::vector<RayCase> rays;
};

Level BuildLevel() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ground(-100, 100);
  std::uniform_real_distribution<float> size(0.5f, 6);
  std::uniform_real_distribution<float> turn(0, 360);
  Level level;
  for (int i = 0; i < kBoxes; ++i) {
    const Vector3 half{size(rng) * 0.5f, size(rng), size(rng) * 0.5f};
    const Vector3 center{ground(rng), half.y, ground(rng)};
    const Quaternion rotation = Quaternion::Euler(0, turn(rng), 0);
    eng::GameObject* g = eng::GameObject::Create("Box");
    g->GetTransform()->SetPositionAndRotation(center, rotation);
    g->AddComponent<eng::BoxCollider>()->SetSize(half * 2);
    level.boxes.push_back({center, Quaternion::Inverse(rotation), half});
  }
  for (int i = 0; i < kSpheres; ++i) {
    const float radius = size(rng) * 0.5f;
    const Vector3 center{ground(rng), radius + size(rng), ground(rng)};
    eng::GameObject* g = eng::GameObject::Create("Sphere");
    g->GetTransform()->SetPosition(center);
    g->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    level.spheres.push_back({center, radius});
  }
  // Shots across the level from head height, a little up or down.
  std::uniform_real_distribution<float> height(1, 3);
  std::uniform_real_distribution<float> pitch(-0.15f, 0.15f);
  for (int i = 0; i < kRays; ++i) {
    const Vector3 origin{ground(rng), height(rng), ground(rng)};
    const Vector3 flat = Quaternion::Euler(0, turn(rng), 0) * Vector3::forward();
    level.rays.push_back({origin, (flat + Vector3{0, pitch(rng), 0}).Normalized()});
  }
  return level;
}

// Like the physics world, the loop lets a ray pass a collider that holds its origin.
float HitBox(const Box& box, const RayCase& ray) {
  return bench::PlainRayBox(box, ray.origin, ray.direction, kRayLength);
}

float HitSphere(const Sphere& sphere, const RayCase& ray) {
  const Vector3 m = ray.origin - sphere.center;
  const float b = Vector3::Dot(m, ray.direction);
  const float c = m.SqrMagnitude() - sphere.radius * sphere.radius;
  if (c <= 0 || b > 0) return kMiss;
  const float disc = b * b - c;
  if (disc < 0) return kMiss;
  const float t = -b - std::sqrt(disc);
  return t <= kRayLength ? t : kMiss;
}

float BruteForceNearest(const Level& level, const RayCase& ray) {
  float nearest = kMiss;
  for (const Box& box : level.boxes)
    nearest = std::min(nearest, HitBox(box, ray));
  for (const Sphere& sphere : level.spheres)
    nearest = std::min(nearest, HitSphere(sphere, ray));
  return nearest;
}

float PhysicsNearest(const RayCase& ray) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength)) return kMiss;
  return hit.distance;
}

// Rays whose nearest hit the two answers place more than a centimetre apart: none expected.
int Disagreements(const Level& level) {
  int count = 0;
  for (const RayCase& ray : level.rays) {
    const float a = PhysicsNearest(ray);
    const float b = BruteForceNearest(level, ray);
    if (std::isinf(a) != std::isinf(b) || (!std::isinf(a) && std::abs(a - b) > 0.01f)) ++count;
  }
  return count;
}

// Casts the level's rays in turn with `nearest` and reports rays per second.
template <class Nearest>
void CastRays(benchmark::State& state, const Level& level, const Nearest& nearest) {
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const float d = nearest(level.rays[i++ % level.rays.size()]);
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
  const Level level = BuildLevel();
  eng::Physics::SyncTransforms();
  CastRays(state, level, PhysicsNearest);
  state.counters["disagreements"] = Disagreements(level);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PhysicsRaycast);

void BM_BruteForceRaycast(benchmark::State& state) {
  bench::StartEngine();
  const Level level = BuildLevel();
  CastRays(state, level, [&level](const RayCase& ray) { return BruteForceNearest(level, ray); });
  eng::Engine::Shutdown();
}
BENCHMARK(BM_BruteForceRaycast);

}  // namespace

BENCHMARK_MAIN();
