// A frame of the AI director with 100 humanoids alive on a 10 x 10 square, 1.5 units apart, and a
// noise each frame at the next humanoid in turn, so an alert spreads through the square (each
// noise reaches the humanoid and its neighbours within hearing distance) until all are alerted;
// later frames still pay the hearing test of every actor. Beside it, the same humanoids stepped
// from a flat list with the same noises tested against a flat array of their positions: no
// handles to read, no removal queue to clear or check. Before timing, both run the same frames
// from the same start and must leave every humanoid in the same mental state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "world/AIDirector.h"
#include "world/Humanoid.h"

namespace {

constexpr int kSide = 10;
constexpr int kActors = kSide * kSide;
constexpr float kSpacing = 1.5f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 3000;

struct Scene {
  AIDirector* director = nullptr;
  std::vector<Humanoid*> actors;
  std::vector<eng::Vector3> positions;
};

Scene MakeScene() {
  bench::StartEngine();
  Scene scene;
  scene.director = eng::GameObject::Create("Controller")->AddComponent<AIDirector>();
  const eng::Template* body = eng::Resources::Load<eng::Template>("Characters/Actors/Bandit");
  for (int i = 0; i < kActors; ++i) {
    const eng::Vector3 at{static_cast<float>(i % kSide) * kSpacing, 0,
                          static_cast<float>(i / kSide) * kSpacing};
    eng::GameObject* obj = eng::GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(at);
    eng::Instantiate(*body, obj->GetTransform());
    auto* humanoid = obj->AddComponent<Humanoid>();
    humanoid->SetMovementType(Humanoid::MovementType::Standing);
    humanoid->StartAI();
    scene.actors.push_back(humanoid);
    scene.positions.push_back(at);
  }
  return scene;
}

// The point of frame f's noise: beside the humanoid whose turn it is.
eng::Vector3 Noise(const Scene& scene, int frame) {
  return scene.positions[static_cast<size_t>((frame * 7) % kActors)] + eng::Vector3{0.2f, 1, 0};
}

void DirectorFrame(Scene& scene, int frame) {
  scene.director->TryToIncreaseAwarness(Noise(scene, frame), nullptr);
  scene.director->GameUpdate(kFrame);
}

// The baseline: the hearing rule written out over the flat positions (the humanoids' own radius,
// 2 with no spot radius), then every humanoid's step.
void PlainFrame(Scene& scene, int frame) {
  const eng::Vector3 noise = Noise(scene, frame);
  for (size_t i = 0; i < scene.actors.size(); ++i) {
    const eng::Vector3 d = scene.positions[i] - noise;
    if (d.SqrMagnitude() < Actor::default_radius * Actor::default_radius)
      scene.actors[i]->IncreaseMentalState();
  }
  for (Humanoid* actor : scene.actors)
    actor->GameUpdate(kFrame);
}

void CrossCheck() {
  std::vector<Actor::MentalState> direct;
  {
    Scene scene = MakeScene();
    for (int f = 0; f < 60; ++f)
      DirectorFrame(scene, f);
    for (Humanoid* h : scene.actors)
      direct.push_back(h->Mental());
    eng::Engine::Shutdown();
  }
  Scene scene = MakeScene();
  for (int f = 0; f < 60; ++f)
    PlainFrame(scene, f);
  int alerted = 0;
  for (size_t i = 0; i < scene.actors.size(); ++i) {
    if (scene.actors[i]->Mental() != direct[i]) {
      std::fprintf(stderr, "humanoid %zu: %d with the director, %d without\n", i,
                   static_cast<int>(direct[i]), static_cast<int>(scene.actors[i]->Mental()));
      std::abort();
    }
    if (direct[i] == Actor::MentalState::Alerted) ++alerted;
  }
  if (alerted == 0 || alerted == kActors) {
    std::fprintf(stderr, "the check saw no spreading alert (%d alerted)\n", alerted);
    std::abort();
  }
  eng::Engine::Shutdown();
}

void BM_DirectorFrame(benchmark::State& state) {
  Scene scene = MakeScene();
  int frame = 0;
  for (auto _ : state)
    DirectorFrame(scene, frame++);
  bench::PerActor(state, kActors);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_DirectorFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_PlainFrame(benchmark::State& state) {
  Scene scene = MakeScene();
  int frame = 0;
  for (auto _ : state)
    PlainFrame(scene, frame++);
  bench::PerActor(state, kActors);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PlainFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  CrossCheck();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
