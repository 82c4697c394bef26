#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/Arsenal.h"
#include "core/save/Cooldowns.h"
#include "core/save/PlayerProgression.h"
#include "core/save/PlayerSave.h"
#include "core/save/SettingsSave.h"
#include "core/save/WorldSave.h"
#include "core/util/OptionalSerializer.h"
#include "engine/Reflection.h"

// The saved game: one tree of plain records, stored whole as JSON under the preference
// "save_game" (keys in field order, every field written, enums as numbers, maps as m_keys and
// m_values). Reading is lenient: absent keys keep new-save values, unknown keys are ignored, a
// value of the wrong type keeps its default. Values are never rejected: counters may be negative
// and lists may repeat where a record says so.
struct SaveData {
  static constexpr const char* kPrefsKey = "save_game";
  // Where an unreadable stored save is kept before a new one replaces it; when it already holds
  // another text, the next free of "save_game_backup_2", "_3", ... is used.
  static constexpr const char* kBackupKey = "save_game_backup";

  int level = 1;
  int cash = 0;
  int keys = 0;
  int phones = 0;
  int gems = 0;
  WorldSave world;
  Cooldowns cooldowns;
  Arsenal arsenal;
  PlayerSave player;
  SettingsSave settings;
  // Legacy data of old saves, present only when the text had it; written as a new record when
  // absent.
  std::optional<PlayerProgression> progression;
  // The store transactions already granted, oldest first: a purchase the store delivers again
  // (the game stopped between the grant and the store's confirmation) grants nothing twice.
  // Written with the grant; kept by Reset.
  std::vector<std::string> processed_purchases;

  // level 1 and new world, cooldowns, arsenal, settings and player records, no progression.
  // Currencies, keys, phones and the processed purchases are left as they are.
  SaveData& Reset();

  // level + 1 and world.current_world_index + 1 (both stop at the largest int).
  void NextLevel();
  int GetWorldLevel() const;
  bool IsLevelAlreadyCompleted(std::string_view name) const;
  // Append to world.completed_levels / world.completed_levels_in_this_world unless present.
  void AddNewCompleted(std::string_view name);
  void AddNewCompletedForWorld(std::string_view name);
  // Add the amount (negative spends; nothing clamps at 0, sums stop at the int limits), then
  // write the save.
  void AddCash(int amount);
  void AddGems(int amount);

  // Writes this save whole under "save_game" (reaching the disk with the preferences' next save).
  void Save() const;

  // Turns the AWP attachment levels of an old save's `progression` into owned attachments of the
  // arsenal (fitting the improved scope and the silencer to the AWP's record when it has one),
  // then drops `progression` and writes the save. Nothing without `progression`. Runs once per
  // process, after every registered gun got its record.
  void ConvertOldUserData();

  // The stored save. A missing or empty text gives a new save (new, then Reset) silently; a text
  // that cannot be read gives a new save too, after its text was kept under the backup key and
  // an error was logged, so the player's progress can still be recovered. A text with values
  // that cannot be read (a number beyond the int range, a wrong type) gives the rest of the save
  // with those values at their defaults, after its text was kept the same way and an error
  // naming the values was logged.
  static SaveData Load();

  bool operator==(const SaveData&) const = default;

  static void Reflect(eng::TypeBuilder<SaveData>& t) {
    t.Field("level", &SaveData::level)
        .Field("cash", &SaveData::cash)
        .Field("keys", &SaveData::keys)
        .Field("phones", &SaveData::phones)
        .Field("gems", &SaveData::gems)
        .Field("world", &SaveData::world)
        .Field("cooldowns", &SaveData::cooldowns)
        .Field("arsenal", &SaveData::arsenal)
        .Field("player", &SaveData::player)
        .Field("settings", &SaveData::settings)
        .Field("progression", &SaveData::progression)
        .Field("processed_purchases", &SaveData::processed_purchases);
  }
};
