// Saving preferences that hold a 20 KB value (the saved game), flushes included, against the same
// value written to SQLite with full sync. The engine saves at the end of any frame that changed a
// preference, so the slowest save matters as much as the typical one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace {

constexpr int kSaves = 100;
constexpr size_t kValueSize = 20 * 1024;

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = "/tmp/bench_prefs_XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Times `store` once per iteration, changing one character first so every store really writes,
// and reports the median and the slowest beside benchmark's mean.
template <class Store>
void Measure(benchmark::State& state, Store store) {
  std::string value(kValueSize, 'a');
  std::vector<double> micros;
  size_t changed = 0;
  for (auto _ : state) {
    value[changed++ % value.size()] ^= 1;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = store(value);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
    if (!ok) {
      state.SkipWithError("store failed");
      break;
    }
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
}

void BM_PrefsSave(benchmark::State& state) {
  const TempFolder folder;
  if (folder.Path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  eng::Prefs::Open(folder.Path());
  Measure(state, [](const std::string& value) {
    eng::Prefs::SetString("save_game", value);
    return eng::Prefs::Save();
  });
  eng::Prefs::Reset();
}

void BM_SqliteSave(benchmark::State& state) {
  const TempFolder folder;
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  const bool ready =
      !folder.Path().empty() &&
      sqlite3_open((folder.Path() / "prefs.db").c_str(), &db) == SQLITE_OK &&
      sqlite3_exec(db,
                   "PRAGMA synchronous=FULL;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
                   nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES('save_game', ?1)", -1,
                         &insert, nullptr) == SQLITE_OK;
  if (ready) {
    Measure(state, [insert](const std::string& value) {
      sqlite3_bind_text(insert, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      const bool ok = sqlite3_step(insert) == SQLITE_DONE;
      sqlite3_reset(insert);
      return ok;
    });
  } else {
    state.SkipWithError(db ? sqlite3_errmsg(db) : "no temporary folder");
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

BENCHMARK(BM_PrefsSave)->Iterations(kSaves)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSave)->Iterations(kSaves)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
