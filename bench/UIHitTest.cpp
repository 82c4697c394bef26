// Hit tests of pointer events against a full screen of interface: 1,000 elements (100 panels of
// nine buttons each, every one an image that pointers hit) on an Overlay canvas the size of the
// reference screen. Each pointer event walks the whole tree once. Then the lookup of the buttons
// on a level's screen.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "input/Touch.h"
#include "math/Vector2.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/PointerDispatcher.h"
#include "ui/RectTransform.h"
#include "ui/UIRaycaster.h"

namespace {

constexpr int kPanelColumns = 10;
constexpr int kPanelRows = 10;
constexpr int kItemsPerSide = 3;
constexpr int kElements = kPanelColumns * kPanelRows * (1 + kItemsPerSide * kItemsPerSide);

eng::RectTransform* MakeElement(eng::Transform* parent, eng::Vector2 anchoredPosition,
                                eng::Vector2 size) {
  eng::GameObject* g = eng::GameObject::Create("Element", parent);
  auto* rect = g->AddComponent<eng::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(anchoredPosition);
  g->AddComponent<eng::Image>();
  return rect;
}

// Builds the screen and returns points spread over it, on elements and between them.
std::vector<eng::Vector2> BuildScreen() {
  auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
  const float panelWidth = static_cast<float>(eng::Screen::Width()) / kPanelColumns;
  const float panelHeight = static_cast<float>(eng::Screen::Height()) / kPanelRows;
  const eng::Vector2 itemSize(panelWidth / kItemsPerSide * 0.8f,
                              panelHeight / kItemsPerSide * 0.8f);
  for (int row = 0; row < kPanelRows; ++row) {
    for (int column = 0; column < kPanelColumns; ++column) {
      eng::RectTransform* panel =
          MakeElement(canvas->GetTransform(), {column * panelWidth, row * panelHeight},
                      {panelWidth, panelHeight});
      for (int i = 0; i < kItemsPerSide * kItemsPerSide; ++i) {
        const eng::Vector2 at((i % kItemsPerSide) * panelWidth / kItemsPerSide,
                              (i / kItemsPerSide) * panelHeight / kItemsPerSide);
        MakeElement(panel->GetTransform(), at, itemSize)
            ->GetGameObject()
            ->AddComponent<eng::Button>();
      }
    }
  }
  std::vector<eng::Vector2> points;
  for (int i = 0; i < 64; ++i) {
    points.emplace_back(static_cast<float>(eng::Screen::Width()) * ((i * 37) % 64 + 0.5f) / 64,
                        static_cast<float>(eng::Screen::Height()) * ((i * 23) % 64 + 0.5f) / 64);
  }
  return points;
}

// The time column is the time per event; this is the share of one element in one tree walk.
void ReportPerElement(benchmark::State& state, int walksPerIteration) {
  state.counters["ns_per_element"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kElements * walksPerIteration,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The hit test a pointer event makes: the topmost element under the point.
void BM_HitTestTopmost(benchmark::State& state) {
  bench::StartEngine();
  const std::vector<eng::Vector2> points = BuildScreen();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::UIRaycaster::Raycast(points[i++ % points.size()]));
  }
  ReportPerElement(state, 1);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_HitTestTopmost)->Unit(benchmark::kMicrosecond);

// Every element under the point, topmost first (the touch layer's "over the interface" test).
void BM_HitTestAll(benchmark::State& state) {
  bench::StartEngine();
  const std::vector<eng::Vector2> points = BuildScreen();
  std::vector<eng::Graphic*> hits;
  size_t i = 0;
  for (auto _ : state) {
    eng::UIRaycaster::RaycastAll(points[i++ % points.size()], hits);
    benchmark::DoNotOptimize(hits.data());
  }
  ReportPerElement(state, 1);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_HitTestAll)->Unit(benchmark::kMicrosecond);

// One pointer event through the dispatcher: a pressed pointer moving over the screen (hit test,
// handler search, drag and click bookkeeping).
void BM_PointerMoveEvent(benchmark::State& state) {
  bench::StartEngine();
  const std::vector<eng::Vector2> points = BuildScreen();
  eng::PointerDispatcher::Down(0, points[0]);
  size_t i = 0;
  for (auto _ : state) {
    eng::PointerDispatcher::Move(0, points[i++ % points.size()]);
  }
  ReportPerElement(state, 1);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PointerMoveEvent)->Unit(benchmark::kMicrosecond);

// One finger's input phase of a frame: one hit test serves the touch layer's interface test and
// the pointer event.
void BM_FingerFrame(benchmark::State& state) {
  bench::StartEngine();
  const std::vector<eng::Vector2> points = BuildScreen();
  size_t i = 0;
  for (auto _ : state) {
    eng::Touch::SetFinger(0, points[i++ % points.size()]);
    eng::Touch::BeginFrame();
  }
  ReportPerElement(state, 1);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_FingerFrame)->Unit(benchmark::kMicrosecond);

// The buttons on the screen of a level: 40 in four panels over a world of 3,000 objects (100
// props of five parts, each part with five pieces).
constexpr int kProps = 100;
constexpr int kParts = 5;
constexpr int kPanels = 4;
constexpr int kButtonsPerPanel = 10;

void BuildLevelWithMenu() {
  for (int prop = 0; prop < kProps; ++prop) {
    eng::GameObject* root = eng::GameObject::Create("Prop");
    for (int part = 0; part < kParts; ++part) {
      eng::GameObject* g = eng::GameObject::Create("Part", root->GetTransform());
      for (int piece = 0; piece < kParts; ++piece)
        eng::GameObject::Create("Piece", g->GetTransform());
    }
  }
  auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
  for (int panel = 0; panel < kPanels; ++panel) {
    eng::RectTransform* p = MakeElement(canvas->GetTransform(), {0, 0}, {100, 100});
    for (int i = 0; i < kButtonsPerPanel; ++i) {
      eng::RectTransform* b = MakeElement(p->GetTransform(), {10.0f * i, 0}, {10, 10});
      b->GetGameObject()->AddComponent<eng::Button>();
    }
    // The last panel is closed: its buttons are not on the screen.
    if (panel == kPanels - 1) p->GetGameObject()->SetActive(false);
  }
}

// Baseline: a walk over every object of the loaded scenes.
void BM_ButtonsOnScreenByWalk(benchmark::State& state) {
  bench::StartEngine();
  BuildLevelWithMenu();
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::GameObject::FindObjectsOfType<eng::Button>().size());
  }
  eng::Engine::Shutdown();
}
BENCHMARK(BM_ButtonsOnScreenByWalk)->Unit(benchmark::kMicrosecond);

// The live list the buttons keep, put in hierarchy order; checked against the walk first.
void BM_ButtonsOnScreenByList(benchmark::State& state) {
  bench::StartEngine();
  BuildLevelWithMenu();
  const std::vector<eng::Button*> live = eng::Button::EnabledButtons();
  if (live != eng::GameObject::FindObjectsOfType<eng::Button>() ||
      live.size() != static_cast<size_t>((kPanels - 1) * kButtonsPerPanel))
    state.SkipWithError("the live list and the walk disagree");
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::Button::EnabledButtons().size());
  }
  eng::Engine::Shutdown();
}
BENCHMARK(BM_ButtonsOnScreenByList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
