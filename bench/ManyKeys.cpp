// Objects with many keys: the engine's reader (ordered, with an index once an object is large)
// against the library's ordered reader, whose lookup scans every key, and its sorted-map reader,
// the library's fastest mode. Then whole preferences files of that many entries, read and saved.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Json.h"
#include "engine/Prefs.h"

namespace {

std::string ManyKeys(int64_t keys) {
  std::string text = "{";
  for (int64_t i = 0; i < keys; ++i)
    text += (i == 0 ? "\"key" : ", \"key") + std::to_string(i) + "\": " + std::to_string(i);
  return text + "}";
}

// Each reader must see every key.
template <class Parse>
void Measure(benchmark::State& state, Parse parse) {
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) {
    const size_t size = parse(text);
    if (size != static_cast<size_t>(state.range(0))) state.SkipWithError("keys lost");
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EngineReader(benchmark::State& state) {
  Measure(state, [](const std::string& text) { return eng::ParseJson(text)->size(); });
}

void BM_LibraryOrdered(benchmark::State& state) {
  Measure(state,
          [](const std::string& text) { return nlohmann::ordered_json::parse(text).size(); });
}

void BM_LibrarySortedMap(benchmark::State& state) {
  Measure(state, [](const std::string& text) { return nlohmann::json::parse(text).size(); });
}

// Open (read the file) and a save of one changed entry.
void BM_PrefsOpenAndSave(benchmark::State& state) {
  std::string pattern = "/tmp/bench_keys_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  const std::string entries = ManyKeys(state.range(0));
  std::ofstream(folder / "prefs.json") << R"({"int": )" << entries << "}";
  for (auto _ : state) {
    eng::Prefs::Open(folder);
    if (eng::Prefs::GetInt("key1") != 1) state.SkipWithError("entry lost");
    eng::Prefs::SetInt("key0", 1 - eng::Prefs::GetInt("key0"));
    if (!eng::Prefs::Save()) state.SkipWithError("save failed");
    eng::Prefs::Reset();
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The ordered library reader is quadratic: 200,000 keys take over half a minute per run, so it
// is measured to 20,000 and the others to 200,000.
BENCHMARK(BM_EngineReader)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryOrdered)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibrarySortedMap)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefsOpenAndSave)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
