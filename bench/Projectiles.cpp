// 1,000 shots in flight in a level of 500 static colliders, advanced one physics step at a time:
// the game's projectiles (their rigid bodies moved by the physics world, each casting its step
// through the world's queries and deciding its hits) against a plain loop that moves points and
// tests each one's step against every collider. A shot that ends is replaced by the next one, so
// a thousand always fly.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchEngine.h"
#include "BenchLevel.h"
#include "core/util/Utilities.h"
#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "math/Quaternion.h"
#include "player/Projectile.h"
#include "player/ProjectileHitEffect.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

constexpr int kShots = 1000;
constexpr float kStep = 0.02f;
// The cast of a step reaches a little further than its travel, as the projectiles' does.
constexpr float kReach = 1.1f;
constexpr const char* kBullet = "Prefabs/Bullets/AWP";

struct Shot {
  Vector3 origin;
  Vector3 direction;
};

// Shots from head height anywhere in the level, level or a little up or down; the same sequence
// for both sides.
class ShotSource {
 public:
  explicit ShotSource(uint32_t seed) : rng_(seed) {}
  Shot Next() {
    const Vector3 origin{ground_(rng_), height_(rng_), ground_(rng_)};
    const Vector3 flat = Quaternion::Euler(0, turn_(rng_), 0) * Vector3::forward();
    return {origin, (flat + Vector3{0, pitch_(rng_), 0}).Normalized()};
  }

 private:
  std::mt19937 rng_;
  std::uniform_real_distribution<float> ground_{-100, 100};
  std::uniform_real_distribution<float> turn_{0, 360};
  std::uniform_real_distribution<float> height_{1, 3};
  std::uniform_real_distribution<float> pitch_{-0.15f, 0.15f};
};

// The game's side: a level, and projectiles of the shipped template launched as a gun launches
// them. Their hit effect is switched off, so what is measured is flight and hit decisions rather
// than effects piling up.
class Range {
 public:
  Range() {
    bench::StartEngine();
    eng::Time::fixedDeltaTime = kStep;
    eng::Engine::SetFramesPerSecond(50);  // one physics step a frame
    std::mt19937 rng(7);
    level = bench::BuildLevel(rng);
    bullet = eng::Resources::Load<eng::Template>(kBullet);
  }
  ~Range() { eng::Engine::Shutdown(); }

  Projectile* Launch(const Shot& shot) const {
    eng::GameObject* g =
        Utilities::CreateObject(bullet, shot.origin, Quaternion::identity(), "Bullet");
    g->GetComponent<ProjectileHitEffect>()->hitEffect = {};
    g->GetComponent<ProjectileHitEffect>()->RicochetSfx = false;
    auto* projectile = g->GetComponent<Projectile>();
    projectile->MoveTowards(nullptr, shot.direction, true);
    return projectile;
  }

  bench::Level level;
  const eng::Template* bullet = nullptr;
};

float BulletSpeed(const eng::Template& bullet) {
  eng::GameObject* g = eng::Instantiate(bullet);
  const float speed = g->GetComponent<Projectile>()->speed;
  eng::Destroy(g);
  return speed;
}

// The plain side: points moved by hand, each step's segment tested against every shape.
struct PlainShot {
  Vector3 start;
  Vector3 position;
  Vector3 direction;
};

// True when the shot ends in this step: it met a collider, or it is out of range.
bool PlainStep(const bench::Level& level, PlainShot& shot, float speed, std::vector<float>& hits) {
  bench::BruteForceAll(level, shot.position, shot.direction, speed * kStep * kReach, hits);
  if (!hits.empty()) return true;
  shot.position = shot.position + shot.direction * (speed * kStep);
  return Vector3::Distance(shot.position, shot.start) > Projectile::kMaxRange;
}

// The step at which each of the first kShots shots ends, over `steps` steps, both ways; the number
// of shots whose ends differ. Fewer steps than reach the range limit, where float sums of the
// travel decide the step.
int Disagreements(int steps) {
  std::vector<int> game(kShots, -1);
  std::vector<int> plain(kShots, -1);
  {
    Range range;
    ShotSource source(3);
    std::vector<eng::Ref<Projectile>> flying;
    for (int i = 0; i < kShots; ++i)
      flying.emplace_back(range.Launch(source.Next()));
    const double start = eng::Time::FixedTime();
    while (eng::Time::FixedTime() - start < (steps - 0.5) * kStep) {
      eng::Engine::RunFrames(1);
      const int done = static_cast<int>((eng::Time::FixedTime() - start) / kStep + 0.5);
      for (int i = 0; i < kShots; ++i) {
        if (game[i] < 0 && !flying[i]) game[i] = done;
      }
    }
    const float speed = BulletSpeed(*range.bullet);
    ShotSource again(3);
    std::vector<float> hits;
    for (int i = 0; i < kShots; ++i) {
      const Shot shot = again.Next();
      PlainShot p{shot.origin, shot.origin, shot.direction};
      for (int s = 1; s <= steps && plain[i] < 0; ++s) {
        if (PlainStep(range.level, p, speed, hits)) plain[i] = s;
      }
    }
  }
  int count = 0;
  for (int i = 0; i < kShots; ++i)
    count += game[i] == plain[i] ? 0 : 1;
  return count;
}

void BM_ProjectilesInFlight(benchmark::State& state) {
  Range range;
  ShotSource source(5);
  std::vector<eng::Ref<Projectile>> flying;
  for (int i = 0; i < kShots; ++i)
    flying.emplace_back(range.Launch(source.Next()));
  eng::Engine::RunFrames(2);
  int64_t ended = 0;
  const double fixedBefore = eng::Time::FixedTime();
  for (auto _ : state) {
    eng::Engine::RunFrames(1);
    state.PauseTiming();
    for (eng::Ref<Projectile>& shot : flying) {
      if (shot) continue;
      ++ended;
      shot = range.Launch(source.Next());
    }
    state.ResumeTiming();
  }
  const double steps = (eng::Time::FixedTime() - fixedBefore) / kStep;
  state.counters["physics_steps"] = steps;
  state.counters["ns_per_shot_step"] =
      benchmark::Counter(steps * kShots, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ended_per_step"] = static_cast<double>(ended) / std::max(1.0, steps);
}
BENCHMARK(BM_ProjectilesInFlight)->Unit(benchmark::kMillisecond);

// What one shot costs before it flies: the bullet made from its template and launched, and
// removed again at the end of the frame.
void BM_LaunchShot(benchmark::State& state) {
  Range range;
  ShotSource source(9);
  for (auto _ : state) {
    Projectile* shot = range.Launch(source.Next());
    eng::Destroy(shot->GetGameObject());
    state.PauseTiming();
    eng::Engine::RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaunchShot)->Unit(benchmark::kMicrosecond);

void BM_PlainProjectileLoop(benchmark::State& state) {
  const int disagreements = Disagreements(20);
  Range range;
  const float speed = BulletSpeed(*range.bullet);
  ShotSource source(5);
  std::vector<PlainShot> shots;
  for (int i = 0; i < kShots; ++i) {
    const Shot shot = source.Next();
    shots.push_back({shot.origin, shot.origin, shot.direction});
  }
  std::vector<float> hits;
  int64_t ended = 0;
  for (auto _ : state) {
    for (PlainShot& shot : shots) {
      if (!PlainStep(range.level, shot, speed, hits)) continue;
      ++ended;
      const Shot next = source.Next();
      shot = {next.origin, next.origin, next.direction};
    }
  }
  state.counters["ns_per_shot_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kShots,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ended_per_step"] =
      static_cast<double>(ended) / std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["disagreements"] = disagreements;
}
BENCHMARK(BM_PlainProjectileLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
