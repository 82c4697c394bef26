// One fixed physics step of a level with 1,000 static colliders and 50 moving bodies, side by side
// with the same step and bodies and no static colliders: what the level's scenery costs a step
// when nothing of it moves; and the same with twenty ragdolls asleep on a floor: what the dead
// cost. And a ragdoll of eleven jointed kinematic bodies (with a trigger that
// follows it) let go and caught again, with and without the scenery: what a person's death costs,
// which must not grow with the level. Run with --benchmark_enable_random_interleaving=true and a
// few repetitions to compare the two on a busy machine.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterJoint.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

constexpr int kGroups = 40;
constexpr int kStaticsPerGroup = 25;
constexpr int kSpinners = 25;
constexpr int kWalkers = 25;
constexpr float kStep = 0.02f;
// The bodies move above the scenery, so both levels step the same bodies the same way.
constexpr float kBodyHeight = 30;

struct Level {
  std::vector<eng::Rigidbody*> walkers;
  std::vector<Vector3> walkerStarts;
  std::vector<eng::Transform*> bodies;
  int64_t steps = 0;
};

// Scenery as a level holds it: a root, groups of props, the props' colliders, all static.
void BuildScenery() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> ground(-150, 150);
  std::uniform_real_distribution<float> size(0.5f, 6);
  std::uniform_real_distribution<float> turn(0, 360);
  eng::Transform* root = eng::GameObject::Create("Level")->GetTransform();
  for (int g = 0; g < kGroups; ++g) {
    eng::Transform* group = eng::GameObject::Create("Props", root)->GetTransform();
    group->SetPosition({ground(rng), 0, ground(rng)});
    for (int i = 0; i < kStaticsPerGroup; ++i) {
      eng::GameObject* prop = eng::GameObject::Create("Prop", group);
      prop->GetTransform()->SetLocalPosition({ground(rng) * 0.1f, size(rng), ground(rng) * 0.1f});
      prop->GetTransform()->SetLocalRotation(Quaternion::Euler(0, turn(rng), 0));
      if (i % 4 == 0) {
        prop->AddComponent<eng::SphereCollider>()->SetRadius(size(rng) * 0.5f);
      } else {
        prop->AddComponent<eng::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
      }
    }
  }
}

// Bodies that keep moving without touching each other or the scenery: dynamic ones spinning in
// place without gravity, and kinematic ones walked round a circle by script, as actors are.
Level BuildBodies() {
  Level level;
  for (int i = 0; i < kSpinners; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Spinner");
    g->GetTransform()->SetPosition({static_cast<float>(i) * 6 - 75, kBodyHeight, 20});
    g->AddComponent<eng::BoxCollider>();
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularVelocity({0, 2 + static_cast<float>(i % 5) * 0.1f, 0});
    level.bodies.push_back(g->GetTransform());
  }
  for (int i = 0; i < kWalkers; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Walker");
    const Vector3 start{static_cast<float>(i) * 6 - 75, kBodyHeight, -20};
    g->GetTransform()->SetPosition(start);
    g->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    level.walkers.push_back(body);
    level.walkerStarts.push_back(start);
    level.bodies.push_back(g->GetTransform());
  }
  return level;
}

void StepOnce(Level& level) {
  const float t = static_cast<float>(level.steps++) * kStep;
  for (size_t i = 0; i < level.walkers.size(); ++i)
    level.walkers[i]->MovePosition(level.walkerStarts[i] +
                                   Vector3{std::cos(t), 0, std::sin(t)} * 2.0f);
  eng::PhysicsWorld::Get().Step(kStep);
}

// Where the bodies stand after a fixed run: the same in both levels, or the scenery took part.
double Checksum(const Level& level) {
  double sum = 0;
  for (const eng::Transform* t : level.bodies) {
    const Vector3 p = t->Position();
    const Quaternion q = t->Rotation();
    sum += p.x + 2.0 * p.y + 3.0 * p.z + q.x + q.y + q.z + q.w;
  }
  return sum;
}

constexpr int kDead = 20;
constexpr int kDeadLimbs = 11;

// The dead of a level: chains of jointed limbs dropped on a floor well away from the moving
// bodies, put to sleep after they have fallen.
void BuildSleepingDead() {
  eng::GameObject* floor = eng::GameObject::Create("Floor");
  floor->GetTransform()->SetPosition({0, -0.5f, 200});
  floor->AddComponent<eng::BoxCollider>()->SetSize({200, 1, 20});
  std::vector<eng::Rigidbody*> limbs;
  for (int d = 0; d < kDead; ++d) {
    eng::Rigidbody* last = nullptr;
    for (int i = 0; i < kDeadLimbs; ++i) {
      eng::GameObject* g = eng::GameObject::Create("Limb");
      g->GetTransform()->SetPosition({static_cast<float>(d) * 8 - 80,
                                      0.3f + static_cast<float>(i) * 0.05f,
                                      200 + static_cast<float>(i) * 0.3f});
      g->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.28f});
      auto* body = g->AddComponent<eng::Rigidbody>();
      if (last != nullptr) g->AddComponent<eng::CharacterJoint>()->connectedBody = last;
      limbs.push_back(body);
      last = body;
    }
  }
  eng::Physics::SyncTransforms();
  // As the game does once they have lain still a moment.
  for (int i = 0; i < 150; ++i)
    eng::PhysicsWorld::Get().Step(kStep);
  for (eng::Rigidbody* limb : limbs)
    limb->Sleep();
}

// A fresh engine with the bodies, and the scenery or the sleeping dead when asked, stepped a
// while.
Level StartLevel(bool scenery, bool dead = false) {
  bench::StartEngine();
  if (scenery) BuildScenery();
  if (dead) BuildSleepingDead();
  Level level = BuildBodies();
  eng::Physics::SyncTransforms();
  for (int i = 0; i < 100; ++i)
    StepOnce(level);
  return level;
}

// The scenery and the dead must not touch the bodies, or the levels step different things.
bool SameBodiesWithAndWithout(bool scenery, bool dead) {
  const double without = Checksum(StartLevel(false));
  eng::Engine::Shutdown();
  const double with = Checksum(StartLevel(scenery, dead));
  eng::Engine::Shutdown();
  return without == with;
}

void RunLevel(benchmark::State& state, bool scenery, bool dead = false) {
  // Checked once for each level; the library calls this again for each run.
  static std::map<std::pair<bool, bool>, bool> same;
  const auto key = std::make_pair(scenery, dead);
  if (same.count(key) == 0) same[key] = SameBodiesWithAndWithout(scenery, dead);
  if (!same[key]) {
    state.SkipWithError("the bodies moved differently with the scenery or the dead");
    return;
  }
  Level level = StartLevel(scenery, dead);
  for (auto _ : state)
    StepOnce(level);
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  eng::Engine::Shutdown();
}

void BM_StepWithoutScenery(benchmark::State& state) {
  RunLevel(state, false);
}
BENCHMARK(BM_StepWithoutScenery);

void BM_StepWith1000StaticColliders(benchmark::State& state) {
  RunLevel(state, true);
}
BENCHMARK(BM_StepWith1000StaticColliders);

// What the dead of a level cost a step once they sleep: next to nothing.
void BM_StepWith20SleepingRagdolls(benchmark::State& state) {
  RunLevel(state, false, true);
}
BENCHMARK(BM_StepWith20SleepingRagdolls);

constexpr int kLimbs = 11;

struct Ragdoll {
  std::vector<eng::Rigidbody*> limbs;
  std::vector<Vector3> rest;
};

// A chain of limbs, each below the last in the hierarchy and jointed to it, standing kinematic
// above the scenery, with a trigger capsule on its root as people have.
Ragdoll BuildRagdoll() {
  Ragdoll ragdoll;
  eng::Transform* parent = nullptr;
  for (int i = 0; i < kLimbs; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Limb", parent);
    g->GetTransform()->SetPosition({0, kBodyHeight + static_cast<float>(i) * 0.3f, 0});
    g->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.28f, 0.2f});
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    if (i == 0) {
      auto* capsule = g->AddComponent<eng::CapsuleCollider>();
      capsule->SetIsTrigger(true);
    } else {
      g->AddComponent<eng::CharacterJoint>()->connectedBody = ragdoll.limbs.back();
    }
    ragdoll.limbs.push_back(body);
    ragdoll.rest.push_back(g->GetTransform()->Position());
    parent = g->GetTransform();
  }
  return ragdoll;
}

// Let go for a step, then caught and stood up again.
void SwitchOnAndOff(Ragdoll& ragdoll) {
  for (eng::Rigidbody* limb : ragdoll.limbs)
    limb->SetIsKinematic(false);
  eng::PhysicsWorld::Get().Step(kStep);
  for (size_t i = 0; i < ragdoll.limbs.size(); ++i) {
    ragdoll.limbs[i]->SetIsKinematic(true);
    ragdoll.limbs[i]->GetTransform()->SetPositionAndRotation(ragdoll.rest[i], Quaternion());
  }
  eng::PhysicsWorld::Get().Sync();
}

// Where the limbs were after a few falls: the same with and without the scenery.
double RagdollChecksum(bool scenery) {
  bench::StartEngine();
  if (scenery) BuildScenery();
  Ragdoll ragdoll = BuildRagdoll();
  eng::Physics::SyncTransforms();
  double sum = 0;
  for (int fall = 0; fall < 3; ++fall) {
    for (eng::Rigidbody* limb : ragdoll.limbs)
      limb->SetIsKinematic(false);
    for (int i = 0; i < 10; ++i)
      eng::PhysicsWorld::Get().Step(kStep);
    for (const eng::Rigidbody* limb : ragdoll.limbs) {
      const Vector3 p = limb->GetTransform()->Position();
      sum += p.x + 2.0 * p.y + 3.0 * p.z;
    }
    SwitchOnAndOff(ragdoll);
  }
  eng::Engine::Shutdown();
  return sum;
}

void RunRagdoll(benchmark::State& state, bool scenery) {
  static const bool same = RagdollChecksum(false) == RagdollChecksum(true);
  if (!same) {
    state.SkipWithError("the ragdoll fell differently with the scenery");
    return;
  }
  bench::StartEngine();
  if (scenery) BuildScenery();
  Ragdoll ragdoll = BuildRagdoll();
  eng::Physics::SyncTransforms();
  for (auto _ : state)
    SwitchOnAndOff(ragdoll);
  eng::Engine::Shutdown();
}

void BM_RagdollLetGoWithoutScenery(benchmark::State& state) {
  RunRagdoll(state, false);
}
BENCHMARK(BM_RagdollLetGoWithoutScenery);

void BM_RagdollLetGoWith1000StaticColliders(benchmark::State& state) {
  RunRagdoll(state, true);
}
BENCHMARK(BM_RagdollLetGoWith1000StaticColliders);

}  // namespace

BENCHMARK_MAIN();
