// One fixed physics step of a yard of crates resting on the ground, whose contacts go on every
// step, side by side: with a contact listener on every crate (the world records every contact and
// calls each crate), and with one listener only, on a crate far off (as in a level, where most
// bodies have nobody listening to them and the world keeps no record of their contacts). Run with
// --benchmark_enable_random_interleaving=true and a few repetitions on a busy machine.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEngine.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/BoxCollider.h"
#include "physics/ICollisionListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace {

using eng::Vector3;

constexpr int kRows = 8;
constexpr int kCrates = kRows * kRows;
constexpr float kStep = 0.02f;

class ContactCounter : public eng::Behaviour, public eng::ICollisionListener {
  ENG_OBJECT(ContactCounter, eng::Behaviour)

 public:
  void OnCollisionEnter(const eng::Collision&) override { ++calls; }
  void OnCollisionStay(const eng::Collision&) override { ++calls; }
  int64_t calls = 0;
};

struct Yard {
  std::vector<eng::Transform*> crates;
  std::vector<ContactCounter*> ears;
};

// The ground, the crates on it in rows, and a listener on every crate or on one far off only.
Yard BuildYard(bool everyCrateListens) {
  Yard yard;
  eng::GameObject* ground = eng::GameObject::Create("Ground");
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({100, 1, 100});
  for (int i = 0; i < kCrates; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Crate");
    g->GetTransform()->SetPosition(
        {static_cast<float>(i % kRows) * 2 - 8, 0.5f, static_cast<float>(i / kRows) * 2 - 8});
    g->AddComponent<eng::BoxCollider>();
    g->AddComponent<eng::Rigidbody>();
    if (everyCrateListens) yard.ears.push_back(g->AddComponent<ContactCounter>());
    yard.crates.push_back(g->GetTransform());
  }
  eng::GameObject* far = eng::GameObject::Create("FarCrate");
  far->GetTransform()->SetPosition({40, 0.5f, 40});
  far->AddComponent<eng::BoxCollider>();
  far->AddComponent<eng::Rigidbody>();
  yard.ears.push_back(far->AddComponent<ContactCounter>());
  return yard;
}

// Where the crates came to rest: the same with and without the listeners, which only hear.
double Checksum(const Yard& yard) {
  double sum = 0;
  for (const eng::Transform* t : yard.crates) {
    const Vector3 p = t->Position();
    const eng::Quaternion q = t->Rotation();
    sum += p.x + 2.0 * p.y + 3.0 * p.z + q.x + q.y + q.z + q.w;
  }
  return sum;
}

Yard StartYard(bool everyCrateListens) {
  bench::StartEngine();
  Yard yard = BuildYard(everyCrateListens);
  eng::Physics::SyncTransforms();
  for (int i = 0; i < 50; ++i)
    eng::PhysicsWorld::Get().Step(kStep);
  return yard;
}

// Every listening crate hears its contact each step, and the crates lie alike either way.
bool ListenersOnlyHear() {
  Yard heard = StartYard(true);
  const double withEars = Checksum(heard);
  bool everyCrateHeard = true;
  for (const ContactCounter* ear : heard.ears)
    everyCrateHeard = everyCrateHeard && ear->calls >= 50;
  eng::Engine::Shutdown();
  const double withoutEars = Checksum(StartYard(false));
  eng::Engine::Shutdown();
  return everyCrateHeard && withEars == withoutEars;
}

void RunYard(benchmark::State& state, bool everyCrateListens) {
  static const bool checked = ListenersOnlyHear();
  if (!checked) {
    state.SkipWithError("the listeners missed contacts or changed where the crates lie");
    return;
  }
  StartYard(everyCrateListens);
  for (auto _ : state)
    eng::PhysicsWorld::Get().Step(kStep);
  state.counters["steps_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  eng::Engine::Shutdown();
}

void BM_StepRestingCratesEveryOneHeard(benchmark::State& state) {
  RunYard(state, true);
}
BENCHMARK(BM_StepRestingCratesEveryOneHeard);

void BM_StepRestingCratesNoneHeard(benchmark::State& state) {
  RunYard(state, false);
}
BENCHMARK(BM_StepRestingCratesNoneHeard);

}  // namespace

BENCHMARK_MAIN();
