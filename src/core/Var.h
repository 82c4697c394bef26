#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/RecordStore.h"
#include "core/save/SaveData.h"
#include "meta/SkinConfig.h"
#include "meta/Upgrade.h"
#include "meta/UpgradeLimits.h"
#include "meta/UpgradesMinMax.h"
#include "player/Gun.h"
#include "world/ShootingMode.h"
#include "world/World.h"
#include "world/WorldInfo.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// The game's global state and its one path for reading JSON records: saved games, the debug save
// list and the JSON documents of the remote configuration. It owns the one saved game of the
// process and answers the questions several subsystems share. Main thread only.
class Var {
 public:
  // The saved game: none until the first LoadGame, then kept across scene loads. Everyone reads
  // and changes it in place; only SaveGame writes it.
  static inline std::optional<SaveData> save;
  // The stat limits in force: always the game's own table (the remote "upgrades_min_max" is not
  // read).
  static inline const UpgradesMinMax upgradeMinMax{};

  // At every gameplay-scene start. The first call of the process loads the save (a debug save
  // file once per installation when the scene's debugger asks for it, else the stored one, else
  // a new one), reads the remote level lists, gives every registered gun a record, converts an
  // old save and decides the graphics quality; every call then places a save that knows only its
  // level number in its world and fits the save to three worlds. Needs the resource registry.
  static void LoadGame();
  // Writes the save whole under "save_game".
  static void SaveGame();
  // Writes any record as JSON text under `key`.
  template <class T>
  static void SaveRecord(const T& data, std::string_view key) {
    RecordStore::Write(data, key);
  }

  // The bookkeeping of a won level, before the level number advances: the per-world counter of
  // the level's kind, the new-level and sniper-variation cooldowns, the offer, key, phone and
  // drone cooldowns, then level + 1 and position + 1. The caller saves.
  static void NextLevel(const World::LevelInfo& won);
  static bool IsLevelPlayed(std::string_view name);
  static bool IsLevelPlayedInWorld(std::string_view name);

  // The world number 1..max_worlds that current_world plays (current_world itself while
  // max_worlds is 0 or less). Worlds below 1 wrap too: the modulo is floored.
  static int GetWorldIndex();
  static WorldInfo::Type GetWorldType();
  // Places a save that knows only its level number: the world whose structure holds it and the
  // position in it (a number just past a world's end stays at its last position); the normal-
  // level counter of that world grows by the levels before it. Past the last of `count` worlds
  // (or for count < 1) the save starts over at world `count`.
  static void CalculateWorldFromLevel(int count);
  // Fits a save made for fewer worlds to `max`: one already past its last world starts over at
  // world `max`. Returns current_world.
  static int CheckWorldMax(int max);

  // The look sensitivity: remote base + remote step x the player's setting.
  static float GetSensitivity();
  // The player's setting, and the remote switch "settings_music_enabled".
  static bool GetMusicEnabled();
  static bool GetSoundsEnabled();
  static bool IsAndroid();
  static bool IsIos();
  static bool IsMobile();

  // Automatic gives Assault, Explosive gives Explosive, anything else Sniper.
  static Gun::Category GetCategoryFromMode(ShootingMode mode);
  // Assault gives M4A1, Explosive gives Bazooka, anything else AWP (Arsenal::DefaultGun).
  static Gun::Type GetDefaultFromCategory(Gun::Category category);
  // The first row of the stat; null when the table has none.
  static const UpgradeLimits* GetUpgradeLimit(Upgrade::Type type);
  // The attachment id the gun uses for the stat: the first one fitted to the gun's record that
  // the catalogue has for that gun and stat, else (and without a save) the catalogue's first; empty
  // when none.
  static std::string GetAttachmentIdFromUpgrade(Gun::Type gun, Upgrade::Type type);
  // The first gun of the remote "chest_room_unlockables" whose record is locked; None when all
  // are unlocked. Listed guns without a record and entries that are not numbers are skipped.
  static Gun::Type GetNextUnlockableGun();
  // The remote "skins_config", read anew on every call; empty lists when it cannot be read.
  static SkinConfig GetSkinConfig();
  // Some skin of `skins` is not owned by the gun's record; false for a gun without a record.
  static bool HasSkinAvailable(Gun::Type gun, const std::vector<int>& skins);
  // The remote epic-gun table still has a prize: a gun that is locked and that the registry knows.
  // An unreadable table logs "Could not parse gun table!" and answers false.
  static bool CanShowEpicGunShop();

  // The amount of a store pack: "....gems3" is entry 3 of the remote "gems_purchase_values",
  // "....cash1" entry 1 of "cash_purchase_values"; `key` gets "gems" or "cash". A paid purchase
  // depends on it, so a remote list that cannot serve the pack (not numbers, too short) falls
  // back to the built-in list, logged; an identifier that names no pack logs an error, leaves
  // `key` empty when it is too short and gives 0. Never throws.
  static int GetCurrencyAmount(std::string_view productId, std::string& key);

  // Fits a gun model into an interface slot (UIModelFit::Resize).
  static void ResizeGameObjectForUI(eng::GameObject* model, eng::Transform* scaleParent, float z,
                                    float maxScale, float maxSizeX, float maxSizeY);

  // Forgets the save (a fresh process).
  static void Reset();

  // The record reads and writes of the game (RecordStore).
  template <class T>
  using Loaded = RecordStore::Loaded<T>;
  template <class T>
  static void LoadData(std::string_view key, const Loaded<T>& callback) {
    RecordStore::LoadData<T>(key, callback);
  }
  template <class T>
  static void ParseJson(std::string_view text, const Loaded<T>& callback) {
    RecordStore::ParseJson<T>(text, callback);
  }
};
