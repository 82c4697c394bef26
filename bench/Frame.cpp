// Per-frame cost of components with per-frame calls, against a plain loop making the same virtual
// call on the same objects; and the cost of instantiating a 100-object template.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchEngine.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Lifecycle.h"
#include "engine/Template.h"

namespace {

// Both call benchmarks time the same 10,000 of these, one through the engine's update pass and one
// through a bare loop. The body is a single increment, so the difference between the two times is
// what the engine adds around each call.
class Ticker : public eng::Behaviour {
  ENG_OBJECT(Ticker, eng::Behaviour)

 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

class Plain : public eng::Behaviour {
  ENG_OBJECT(Plain, eng::Behaviour)

 public:
  int value = 0;
  static void Reflect(eng::TypeBuilder<Plain>& t) { t.Field("value", &Plain::value); }
};

constexpr int kComponents = 10000;

std::vector<Ticker*> MakeTickers() {
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kComponents; ++i) {
    tickers.push_back(eng::GameObject::Create("T")->AddComponent<Ticker>());
  }
  // Starts run here, before either timing loop, so the first timed pass holds updates only.
  eng::Lifecycle::RunStarts();
  return tickers;
}

void BM_EngineUpdateCalls(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count, so each
  // call starts its own engine and shuts it down at the end.
  bench::StartEngine();
  MakeTickers();
  for (auto _ : state)
    eng::Lifecycle::RunUpdate();
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_EngineUpdateCalls)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
  bench::StartEngine();
  std::vector<Ticker*> tickers = MakeTickers();
  // Calls through the base pointer stay virtual.
  std::vector<eng::Component*> plain(tickers.begin(), tickers.end());
  for (auto _ : state) {
    for (eng::Component* c : plain)
      c->Update();
    // Makes the compiler treat the tick counts as read here, so it can't merge the increments of
    // several rounds.
    benchmark::ClobberMemory();
  }
  // Inverted rate: elapsed seconds over calls made. A round of 20 us gives 20e-6 / 10,000 = 2 ns
  // per call.
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// A root with 99 descendants in a few levels, each object with three components.
eng::Json HundredObjectTemplate() {
  auto object = [](const std::string& name) {
    eng::Json o = {{"name", name}, {"position", {1, 2, 3}}};
    o["components"] = eng::Json::array({{{"type", "BenchPlain"}, {"value", 1}},
                                        {{"type", "BenchPlain"}, {"value", 2}},
                                        {{"type", "BenchPlain"}, {"value", 3}}});
    o["children"] = eng::Json::array();
    return o;
  };
  eng::Json root = object("Root");
  // 1 root + 9 children + 9 * 10 leaves = 100 objects, so 300 components per instantiation.
  for (int i = 0; i < 9; ++i) {
    eng::Json child = object("Child" + std::to_string(i));
    for (int j = 0; j < 10; ++j)
      child["children"].push_back(object("Leaf" + std::to_string(j)));
    root["children"].push_back(std::move(child));
  }
  return root;
}

void BM_InstantiateHundredObjects(benchmark::State& state) {
  bench::StartEngine();
  eng::Template t;
  t.SetRoot(HundredObjectTemplate());
  for (auto _ : state) {
    eng::GameObject* g = eng::Instantiate(t);
    benchmark::DoNotOptimize(g);
    // Teardown stays outside the timing, and the destroys are processed in every round so that
    // copies don't pile up from one iteration to the next.
    state.PauseTiming();
    eng::Destroy(g);
    eng::Lifecycle::ProcessDestroys();
    state.ResumeTiming();
  }
  eng::Engine::Shutdown();
}
BENCHMARK(BM_InstantiateHundredObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

// The template's "type" entries use this class's name, so the two must change together.
class BenchPlain : public Plain {
  ENG_OBJECT(BenchPlain, Plain)
};
ENG_REGISTER(BenchPlain)

BENCHMARK_MAIN();
