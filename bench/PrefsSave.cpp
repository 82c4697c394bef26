// Saving preferences that hold a 20 KB value (the saved game), flushes included, against the same
// value written to SQLite with full sync, in its default rollback journal and in write-ahead
// logging (as durable: every commit reaches the disk before it returns). The engine saves at the
// end of any frame that changed a preference, so the slowest save matters as much as the typical
// one. Each store's last value is read back afresh to check it was kept.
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
// and reports the median and the slowest beside benchmark's mean. Returns the last value stored.
template <class Store>
std::string Measure(benchmark::State& state, Store store) {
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
  if (micros.empty()) return value;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
  return value;
}

void BM_PrefsSave(benchmark::State& state) {
  const TempFolder folder;
  if (folder.Path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  eng::Prefs::Open(folder.Path());
  const std::string last = Measure(state, [](const std::string& value) {
    eng::Prefs::SetString("save_game", value);
    return eng::Prefs::Save();
  });
  eng::Prefs::Reset();
  eng::Prefs::Open(folder.Path());
  if (eng::Prefs::GetString("save_game") != last) state.SkipWithError("the last save was lost");
  eng::Prefs::Reset();
}

// A database with one table of preferences and its prepared insert, closed with the object.
class PrefsDatabase {
 public:
  PrefsDatabase(const std::filesystem::path& file, const char* journal) {
    const std::string setup =
        std::string("PRAGMA journal_mode=") + journal +
        ";PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    ok_ =
        sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
        sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES('save_game', ?1)",
                           -1, &insert_, nullptr) == SQLITE_OK;
  }
  ~PrefsDatabase() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  bool Ok() const { return ok_; }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "cannot open"; }
  std::string Journal() const { return Text("PRAGMA journal_mode"); }
  std::string Stored() const { return Text("SELECT value FROM prefs WHERE key = 'save_game'"); }

  bool Store(const std::string& value) {
    sqlite3_bind_text(insert_, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(insert_) == SQLITE_DONE;
    sqlite3_reset(insert_);
    return done;
  }

 private:
  std::string Text(const char* query) const {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db_, query, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      if (const unsigned char* bytes = sqlite3_column_text(statement, 0))
        text.assign(reinterpret_cast<const char*>(bytes));
    }
    sqlite3_finalize(statement);
    return text;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool ok_ = false;
};

// Argument: the journal mode, 0 for SQLite's default rollback journal ("delete"), 1 for "wal".
void BM_SqliteSave(benchmark::State& state) {
  const TempFolder folder;
  if (folder.Path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const char* journal = state.range(0) == 1 ? "wal" : "delete";
  const std::filesystem::path file = folder.Path() / "prefs.db";
  std::string last;
  {
    PrefsDatabase db(file, journal);
    if (!db.Ok() || db.Journal() != journal) {
      state.SkipWithError(db.Ok() ? "journal mode refused" : db.Error().c_str());
      return;
    }
    last = Measure(state, [&db](const std::string& value) { return db.Store(value); });
  }
  const PrefsDatabase reopened(file, journal);
  if (reopened.Stored() != last) state.SkipWithError("the last save was lost");
}

BENCHMARK(BM_PrefsSave)->Iterations(kSaves)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteSave)
    ->ArgName("wal")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kSaves)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
