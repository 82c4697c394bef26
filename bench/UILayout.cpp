// Placing the children of one interface element every frame, as a crosshair's spread does: 16
// arms under an element eight levels deep in a camera canvas, each set to a new anchored position.
// Three ways side by side on the same arms: each arm measuring its parent's rectangle (a walk up to
// the canvas per arm), the parent measured once and handed to every arm, and a plain loop that
// writes the local positions from anchor offsets it keeps in a flat array. The arms' local
// positions are cross-checked between the three.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Rect.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace {

constexpr int kDepth = 8;
constexpr int kArms = 16;

struct Arms {
  eng::RectTransform* parent = nullptr;
  std::vector<eng::RectTransform*> arms;
};

eng::RectTransform* MakeRect(const char* name, eng::Transform* parent) {
  auto* rect = eng::GameObject::Create(name, parent)->AddComponent<eng::RectTransform>();
  rect->SetAnchorMin({0.1f, 0.1f});
  rect->SetAnchorMax({0.9f, 0.9f});
  rect->SetSizeDelta({-4, -4});
  return rect;
}

Arms BuildArms() {
  eng::GameObject* ui = eng::GameObject::Create("UI");
  auto* root = ui->AddComponent<eng::RectTransform>();
  root->SetSizeDelta({1536, 800});
  ui->AddComponent<eng::Canvas>();
  eng::Transform* at = ui->GetTransform();
  for (int i = 0; i < kDepth; ++i)
    at = MakeRect("Panel", at)->GetTransform();
  Arms arms;
  arms.parent = at->GetGameObject()->GetComponent<eng::RectTransform>();
  for (int i = 0; i < kArms; ++i) {
    eng::RectTransform* arm = MakeRect("Arm", at);
    arm->SetAnchorMin({0.5f, 0.5f});
    arm->SetAnchorMax({0.5f, 0.5f});
    arm->SetSizeDelta({4, 20});
    arms.arms.push_back(arm);
  }
  return arms;
}

// Where arm `i` goes in frame `frame`: out along its own direction by a spread that closes.
eng::Vector2 Target(int i, int64_t frame) {
  const float angle = static_cast<float>(i) * 6.2831853f / kArms;
  const float spread = static_cast<float>(frame % 50);
  return {std::cos(angle) * spread, std::sin(angle) * spread};
}

// 0: each arm measures its parent; 1: the parent measured once per frame; 2: the plain loop.
void BM_PlaceArms(benchmark::State& state) {
  const int way = static_cast<int>(state.range(0));
  bench::StartEngine();
  const Arms arms = BuildArms();
  // The plain loop's flat array: each arm's anchor offset inside the parent, taken once.
  std::vector<eng::Vector2> offsets;
  for (eng::RectTransform* arm : arms.arms) {
    arm->SetAnchoredPosition({0, 0});
    offsets.emplace_back(arm->GetTransform()->LocalPosition());
  }
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    if (way == 0) {
      for (int i = 0; i < kArms; ++i)
        arms.arms[static_cast<size_t>(i)]->SetAnchoredPosition(Target(i, frame));
    } else if (way == 1) {
      const eng::Rect parentRect = arms.parent->GetRect();
      for (int i = 0; i < kArms; ++i)
        arms.arms[static_cast<size_t>(i)]->SetAnchoredPosition(Target(i, frame), parentRect);
    } else {
      for (int i = 0; i < kArms; ++i) {
        eng::Transform* t = arms.arms[static_cast<size_t>(i)]->GetTransform();
        const eng::Vector2 xy = offsets[static_cast<size_t>(i)] + Target(i, frame);
        t->SetLocalPosition({xy.x, xy.y, t->LocalPosition().z});
      }
    }
    benchmark::ClobberMemory();
  }
  // Cross-check: every way leaves each arm where the plain offsets say.
  float worst = 0;
  for (int i = 0; i < kArms; ++i) {
    const eng::Vector2 expected = offsets[static_cast<size_t>(i)] + Target(i, frame);
    const eng::Vector2 local(arms.arms[static_cast<size_t>(i)]->GetTransform()->LocalPosition());
    worst = std::max(worst, (local - expected).Magnitude());
  }
  if (worst > 1e-3f) state.SkipWithError("the arms are not where the plain loop puts them");
  state.counters["per_arm"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kArms,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PlaceArms)->ArgName("way")->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
