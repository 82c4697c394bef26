#include "core/save/SaveData.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/save/RecordStore.h"
#include "core/save/SaveCounter.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

void AddUnique(std::vector<std::string>& list, std::string_view name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

// Keeps an unreadable text where nothing else writes, never over an earlier, different backup.
std::string KeepBackup(const std::string& text) {
  std::string key = SaveData::kBackupKey;
  for (int n = 2; eng::Prefs::HasKey(key); ++n) {
    if (eng::Prefs::GetString(key) == text) return key;
    key = fmt::format("{}_{}", SaveData::kBackupKey, n);
  }
  eng::Prefs::SetString(key, text);
  return key;
}

// The save last written and the text the preferences held for it after. A save with nothing
// changed since (the restart that follows a level's rewards) finds that text still stored and
// would only set it again, so its text is not built.
struct WrittenSave {
  SaveData data;
  std::string text;
};

std::optional<WrittenSave>& LastWrittenSave() {
  static std::optional<WrittenSave> last;
  return last;
}

}  // namespace

SaveData& SaveData::Reset() {
  level = 1;
  world = WorldSave{};
  cooldowns = Cooldowns{};
  arsenal = Arsenal{};
  settings = SettingsSave{};
  player = PlayerSave{};
  progression.reset();
  return *this;
}

void SaveData::NextLevel() {
  level = SaveCounter::Sum(level, 1);
  world.current_world_index = SaveCounter::Sum(world.current_world_index, 1);
}

int SaveData::GetWorldLevel() const {
  return world.current_world_index;
}

bool SaveData::IsLevelAlreadyCompleted(std::string_view name) const {
  const auto& list = world.completed_levels;
  return std::find(list.begin(), list.end(), name) != list.end();
}

void SaveData::AddNewCompleted(std::string_view name) {
  AddUnique(world.completed_levels, name);
}

void SaveData::AddNewCompletedForWorld(std::string_view name) {
  AddUnique(world.completed_levels_in_this_world, name);
}

void SaveData::AddCash(int amount) {
  cash = SaveCounter::Sum(cash, amount);
  Save();
}

void SaveData::AddGems(int amount) {
  gems = SaveCounter::Sum(gems, amount);
  Save();
}

void SaveData::Save() const {
  std::optional<WrittenSave>& last = LastWrittenSave();
  if (last && last->data == *this && eng::Prefs::HasKey(kPrefsKey) &&
      eng::Prefs::GetString(kPrefsKey) == last->text)
    return;
  RecordStore::Write(*this, kPrefsKey);
  last = WrittenSave{*this, eng::Prefs::GetString(kPrefsKey)};
}

SaveData SaveData::Load() {
  std::optional<SaveData> loaded;
  bool unreadable = false;
  std::vector<std::string> problems;
  RecordStore::LoadData<SaveData>(
      kPrefsKey,
      [&](bool ok, std::optional<SaveData> value) {
        if (ok) {
          loaded = std::move(value);
        } else {
          // No value means there was no text; a value means there was one that could not be read.
          unreadable = value.has_value();
        }
      },
      &problems);
  if (loaded && problems.empty()) return std::move(*loaded);
  if (loaded || unreadable) {
    // The text is kept before anything is reset, so nothing the player had is lost for good.
    const std::string backup = KeepBackup(eng::Prefs::GetString(kPrefsKey));
    constexpr size_t kNamed = 5;
    std::string what;
    for (size_t i = 0; i < problems.size() && i < kNamed; ++i)
      what += (i == 0 ? "" : "; ") + problems[i];
    if (problems.size() > kNamed) what += fmt::format("; and {} more", problems.size() - kNamed);
    if (loaded) {
      eng::Log::Error(
          "The saved game under \"{}\" has values that could not be read ({}); they are reset to "
          "their defaults, and its text is kept under \"{}\"",
          kPrefsKey, what, backup);
      return std::move(*loaded);
    }
    eng::Log::Error(
        "The saved game under \"{}\" could not be read ({}); its text is kept under \"{}\" and a "
        "new game starts",
        kPrefsKey, what.empty() ? "not a record" : what, backup);
  }
  SaveData fresh;
  fresh.Reset();
  return fresh;
}
