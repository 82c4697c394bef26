/*
 * Checks how Var loads, places, writes and advances the player's save. A test first prepares the
 * stored prefs, remote values or a Debugger, then calls StartGame, which loads the save; preparing
 * them later has no effect on a save already loaded. After that it reads or edits Var::save
 * directly and calls the function under test. Var::Reset followed by Var::LoadGame plays the part
 * of a new process, with the prefs kept in between.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "debug/Debugger.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Serializer.h"

namespace {

using eng::LogLevel;

class VarLoadGameTest : public test::GameFixture {
 protected:
  // A save as an older version stored it: it knows its level, not its place in the worlds.
  static void StoreSave(int level, int worldIndex = -1) {
    SaveData stored;
    stored.Reset();
    stored.level = level;
    // An index of -1 marks a save without a place, so loading works one out from the level. Any
    // index from 0 up, such as the 6 in StoreSave(7, 6), counts as already placed.
    stored.world.current_world_index = worldIndex;
    eng::Prefs::SetString("save_game", eng::ToJson(stored).dump());
  }

  // Call this before StartGame: the debugger is consulted while the save loads, and later loads in
  // the same process are skipped.
  Debugger* AddDebugger(bool enabled, const std::string& file) {
    Debugger* debugger = eng::GameObject::Create("Debugger")->AddComponent<Debugger>();
    debugger->debugEnabled = enabled;
    debugger->saveFile = eng::AssetRef<DebugSaveFile>(file);
    return debugger;
  }

  // The save goes in as a text value inside the asset's own JSON. A broken save therefore still
  // makes a readable asset, and the failure shows up only when the inner text is parsed.
  void WriteDebugSave(const std::string& path, const std::string& saveJson) {
    WriteContent(path, eng::Json{{"type", "DebugSaveFile"}, {"text", saveJson}}.dump());
  }
};

TEST_F(VarLoadGameTest, AFirstStartHasANewSaveWithALockedRecordPerGun) {
  GameResources* resources = StartGame();
  ASSERT_NE(resources, nullptr);
  ASSERT_TRUE(Var::save.has_value());
  const SaveData& save = *Var::save;
  EXPECT_EQ(save.level, 1);
  EXPECT_EQ(save.world.current_world, 1);
  EXPECT_EQ(save.world.current_world_index, 0);
  ASSERT_EQ(save.world.level_index.Count(), 1u);
  // The first world has an entry holding 0 from the start, which is different from having no entry
  // at all.
  const int* played = save.world.level_index.Find(WorldType::Bakery);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(*played, 0);

  // One locked record per registered gun, in registry order, owning nothing yet.
  ASSERT_EQ(save.arsenal.guns.size(), resources->guns.size());
  for (size_t i = 0; i < resources->guns.size(); ++i) {
    EXPECT_EQ(save.arsenal.guns[i].type, resources->guns[i]->type);
    EXPECT_FALSE(save.arsenal.guns[i].unlocked);
    EXPECT_EQ(save.arsenal.guns[i].attachments, resources->guns[i]->initialSlots);
  }
  EXPECT_TRUE(save.arsenal.attachments.empty());
  // The built-in explosive list is empty text: logged once, nothing else.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Couldn't parse explosive levels data!", LogLevel::Error));
  // Nothing was converted, so nothing was written.
  EXPECT_FALSE(eng::Prefs::HasKey("save_game"));
}

TEST_F(VarLoadGameTest, WithoutARegistryTheSaveStillLoads) {
  // LoadGame is called directly, without StartGame, so there is no registry to take guns from. The
  // world is still placed; only the gun list stays empty.
  Var::LoadGame();
  ASSERT_TRUE(Var::save.has_value());
  EXPECT_TRUE(Var::save->arsenal.guns.empty());
  EXPECT_EQ(Var::save->world.current_world_index, 0);
  EXPECT_TRUE(log.Contains("Missing resource registry", LogLevel::Error));
}

TEST_F(VarLoadGameTest, TheSaveIsLoadedOncePerProcess) {
  StoreSave(8, 7);
  StartGame();
  ASSERT_EQ(Var::save->level, 8);
  Var::save->cash = 321;
  // This is bait: had the second LoadGame read the prefs again, the level would become 40 and the
  // 321 cash would be lost.
  StoreSave(40, 3);
  Var::LoadGame();
  EXPECT_EQ(Var::save->level, 8);
  EXPECT_EQ(Var::save->cash, 321);
  // Guns are not added twice.
  EXPECT_EQ(Var::save->arsenal.guns.size(), The::Resources->guns.size());
}

TEST_F(VarLoadGameTest, AStoredSaveKeepsItsRecordsAndIsWrittenOnce) {
  SaveData stored;
  stored.Reset();
  stored.level = 20;
  stored.world.current_world_index = 4;
  // The stored record has to survive the filling up of missing guns. It stays at the front, and
  // the total equals the registry's count, so the AWP gets no second record.
  stored.arsenal.guns.push_back(GunSave{true, Gun::Type::AWP, {"awp_silencer"}, {2}, 2, {}});
  eng::Prefs::SetString("save_game", eng::ToJson(stored).dump());
  StartGame();
  const GunSave* awp = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  EXPECT_TRUE(awp->unlocked);
  EXPECT_EQ(awp->attachments, std::vector<std::string>{"awp_silencer"});
  EXPECT_EQ(Var::save->arsenal.guns.front().type, Gun::Type::AWP);
  EXPECT_EQ(Var::save->world.current_world_index, 4);
  // The writer always writes the old record, so a stored save converts (nothing) and is written.
  SaveData written;
  ASSERT_TRUE(eng::FromJsonText(written, eng::Prefs::GetString("save_game")));
  EXPECT_EQ(written.arsenal.guns.size(), The::Resources->guns.size());
}

TEST_F(VarLoadGameTest, ADebugSaveFileIsPlayedOncePerInstallation) {
  SaveData file;
  file.Reset();
  file.level = 30;
  file.world.current_world_index = 3;
  WriteDebugSave("Data/Debug/Level30", eng::ToJson(file).dump());
  StoreSave(7, 6);
  AddDebugger(true, "Data/Debug/Level30");
  StartGame();
  EXPECT_EQ(Var::save->level, 30);
  // The marker that the file has been played is kept in the prefs under the last part of its path,
  // here Level30.
  EXPECT_EQ(eng::Prefs::GetInt("Level30", 0), 1);

  // The next process plays the stored save.
  Var::Reset();
  Var::LoadGame();
  EXPECT_EQ(Var::save->level, 30);  // written at load, like every loaded save
  // The file still says 30, so a level of 31 after the next load can only have come from the
  // stored save.
  Var::save->level = 31;
  Var::SaveGame();
  Var::Reset();
  Var::LoadGame();
  EXPECT_EQ(Var::save->level, 31);
}

TEST_F(VarLoadGameTest, AnUnreadableDebugSaveFileFallsBackToTheStoredSave) {
  WriteDebugSave("Data/Debug/Broken", "{not a save");
  StoreSave(7, 6);
  AddDebugger(true, "Data/Debug/Broken");
  StartGame();
  ASSERT_TRUE(Var::save.has_value());
  EXPECT_EQ(Var::save->level, 7);
  EXPECT_TRUE(log.Contains("Couldn't load file", LogLevel::Error));
  // The marker is set even though the file could not be read, so a broken file counts as played
  // too.
  EXPECT_EQ(eng::Prefs::GetInt("Broken", 0), 1);
}

TEST_F(VarLoadGameTest, ADebugSaveFileNeedsTheDebuggerSwitched) {
  SaveData file;
  file.Reset();
  file.level = 30;
  WriteDebugSave("Data/Debug/Level30", eng::ToJson(file).dump());
  AddDebugger(false, "Data/Debug/Level30");
  StartGame();
  // With the debugger off the file is ignored and, as nothing is stored, a new save starts at
  // level 1. No marker is written, so the file can still be played once the debugger is switched
  // on.
  EXPECT_EQ(Var::save->level, 1);
  EXPECT_FALSE(eng::Prefs::HasKey("Level30"));
}

// A save that knows only its level, placed in three worlds of 15.
struct Placement {
  int level;
  int world;
  int index;
  WorldType counter;
  int played;
};

class VarPlacementTest : public VarLoadGameTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(VarPlacementTest, CalculateWorldFromLevel) {
  const Placement& p = GetParam();
  StoreSave(p.level);
  StartGame();
  const WorldSave& world = Var::save->world;
  EXPECT_EQ(world.current_world, p.world);
  EXPECT_EQ(world.current_world_index, p.index);
  EXPECT_EQ(world.max_worlds, 3);
  const int* counter = Var::save->world.level_index.Find(p.counter);
  if (p.played < 0) {
    EXPECT_EQ(counter, nullptr);
  } else {
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(*counter, p.played);
  }
}

// The place follows from the levels already played, which is level minus one. Level 16 has 15
// played: they fill world 1, so its counter reads 15 while the index stays on the last slot, 14.
// Level 17 has 16 played, which leaves one for world 2, so index and counter are both 1. Level 46
// has 45 played and fills all three worlds; level 47 has one more than they hold.
INSTANTIATE_TEST_SUITE_P(Table, VarPlacementTest,
                         ::testing::Values(Placement{1, 1, 0, WorldType::Bakery, 0},
                                           Placement{15, 1, 14, WorldType::Bakery, 14},
                                           Placement{16, 1, 14, WorldType::Bakery, 15},
                                           Placement{17, 2, 1, WorldType::Gas_Station, 1},
                                           Placement{46, 3, 14, WorldType::Port, 15},
                                           // Past the last world: starts over at world 3.
                                           Placement{47, 3, 0, WorldType::Port, -1},
                                           Placement{INT_MAX, 3, 0, WorldType::Port, -1},
                                           // A damaged level number has played nothing.
                                           Placement{0, 1, 0, WorldType::Bakery, 0},
                                           Placement{INT_MIN, 1, 0, WorldType::Bakery, 0}));

TEST_F(VarLoadGameTest, WorldsPastTheStructuresReuseTheLastOne) {
  UseRemote(
      {{"worlds_structure", R"({"worlds": [{"structure": [0, 0, 0, 0, 0, 0, 0, 0, 0, 1]}]})"}});
  // Only one structure of ten levels is given, so worlds 2 and 3 use it as well. Level 25 has 24
  // played: ten for world 1, ten for world 2, and four left over for world 3.
  StoreSave(25);
  StartGame();
  EXPECT_EQ(Var::save->world.current_world, 3);
  EXPECT_EQ(Var::save->world.current_world_index, 4);
  EXPECT_EQ(*Var::save->world.level_index.Find(WorldType::Port), 4);
}

TEST_F(VarLoadGameTest, CheckWorldMaxFitsSavesMadeForFewerWorlds) {
  StartGame();
  // A reference into the live save, so the values set below are the ones CheckWorldMax reads and
  // changes.
  WorldSave& world = Var::save->world;
  world = WorldSave{};
  world.current_world = 1;
  world.current_world_index = 5;
  world.max_worlds = 2;
  // The player is in world 1 of 2, with a world still ahead, so only the maximum rises to 3 and
  // the place within the world is kept.
  EXPECT_EQ(Var::CheckWorldMax(3), 1);
  EXPECT_EQ(world.max_worlds, 3);
  EXPECT_EQ(world.current_world_index, 5);

  // Now the player is in the last world the save knew of. Raising the maximum moves on to world 3
  // and restarts the index, which was still 5 from the case above.
  world.current_world = 2;
  world.max_worlds = 2;
  EXPECT_EQ(Var::CheckWorldMax(3), 3);
  EXPECT_EQ(world.current_world, 3);
  EXPECT_EQ(world.current_world_index, 0);

  // A save that already knows more worlds than asked for is left alone: the maximum is not lowered
  // from 4 to 3.
  world.current_world = 7;
  world.max_worlds = 4;
  EXPECT_EQ(Var::CheckWorldMax(3), 7);
  EXPECT_EQ(world.max_worlds, 4);
}

TEST_F(VarLoadGameTest, TheWorldIndexCyclesThroughTheWorlds) {
  StartGame();
  // Worlds count from 1, so the index wraps as (current - 1) modulo max, plus 1: 4 of 3 gives 1,
  // and 0 of 3 gives 3. Negative numbers wrap upwards, so -1 of 3 gives 2. INT_MIN - 1 does not
  // fit an int, so the sum needs a wider type or another order of steps. A max of zero or less
  // cannot divide, and the current world comes back unchanged.
  const struct {
    int current, max, index;
  } cases[] = {{1, 3, 1},  {3, 3, 3},       {4, 3, 1},       {5, 3, 2}, {0, 3, 3},
               {-1, 3, 2}, {INT_MIN, 3, 1}, {INT_MAX, 3, 1}, {4, 0, 4}, {2, -3, 2}};
  for (const auto& c : cases) {
    Var::save->world.current_world = c.current;
    Var::save->world.max_worlds = c.max;
    EXPECT_EQ(Var::GetWorldIndex(), c.index) << c.current << " of " << c.max;
  }
  Var::save->world.current_world = 5;
  Var::save->world.max_worlds = 3;
  EXPECT_EQ(Var::GetWorldType(), WorldType::Gas_Station);
}

// One won level: the counters before, the level won, and the counters after.
struct Won {
  const char* name;
  Level::Type type;
  SniperShootingRange range;
  int level;
  int newLevel, variation, drone, noAds, key, phone;
  int newLevelAfter, variationAfter, droneAfter, noAdsAfter, keyAfter, phoneAfter;
};

class VarNextLevelTest : public VarLoadGameTest, public ::testing::WithParamInterface<Won> {};

TEST_P(VarNextLevelTest, BooksTheWonLevel) {
  const Won& w = GetParam();
  StartGame();
  SaveData& save = *Var::save;
  save.level = w.level;
  save.world.current_world_index = 3;
  // Set to a real name so that the check for an empty one proves NextLevel cleared it.
  save.world.current_level_name = "Level_1_4";
  // Also a reference into the save, so after NextLevel the same names read the updated counters.
  Cooldowns& c = save.cooldowns;
  c.new_level_cooldown = w.newLevel;
  c.sniper_variation_cooldown = w.variation;
  c.drone_cooldown = w.drone;
  c.no_ads_offer_cooldown = w.noAds;
  c.key_spawn_cooldown = w.key;
  c.phone_cooldown = w.phone;

  World::LevelInfo info;
  info.type = w.type;
  info.range = w.range;
  Var::NextLevel(info);

  EXPECT_EQ(c.new_level_cooldown, w.newLevelAfter);
  EXPECT_EQ(c.sniper_variation_cooldown, w.variationAfter);
  EXPECT_EQ(c.drone_cooldown, w.droneAfter);
  EXPECT_EQ(c.no_ads_offer_cooldown, w.noAdsAfter);
  EXPECT_EQ(c.key_spawn_cooldown, w.keyAfter);
  EXPECT_EQ(c.phone_cooldown, w.phoneAfter);
  EXPECT_EQ(save.level, w.level + 1);
  EXPECT_EQ(save.world.current_world_index, 4);
  EXPECT_TRUE(save.world.current_level_name.empty());
  // A missing entry reads as 0, so the check does not care whether an untouched counter is absent
  // or zero. Bakery is the type to look up because a new save is in world 1.
  const auto counter = [&](const WorldSave::LevelCompletions& m) {
    const int* v = m.Find(WorldType::Bakery);
    return v == nullptr ? 0 : *v;
  };
  EXPECT_EQ(counter(save.world.level_index), w.type == Level::Type::Normal ? 1 : 0);
  EXPECT_EQ(counter(save.world.boss_index), w.type == Level::Type::Boss ? 1 : 0);
  EXPECT_EQ(counter(save.world.automatic_index), w.type == Level::Type::Automatic ? 1 : 0);
  EXPECT_EQ(counter(save.world.explosive_index), w.type == Level::Type::Explosive ? 1 : 0);
}

constexpr auto N = Level::Type::Normal;
constexpr auto S = SniperShootingRange::Short;
constexpr auto M = SniperShootingRange::Medium;

// The rows sit on the edges of each rule. The new-level counter moves only on Normal levels, going
// from 0 back to 5. The variation counter is untouched at level 45 and counts from 46; from -1 it
// starts at 3 on a Short range but waits on a Medium one. The no-ads, key and phone counters drop
// by one and stop at 0. Levels are compared before NextLevel raises them, so a row with 46 is
// judged as 46.
INSTANTIATE_TEST_SUITE_P(
    Table, VarNextLevelTest,
    ::testing::Values(
        // name, type, range, level, before: new, var, drone, noAds, key, phone; after: the same
        Won{"NewLevelRestartsAfterZero", N, S, 5, 0, 0, -1, -1, 0, -1, 5, 0, -1, -1, 0, -1},
        Won{"NewLevelCountsDown", N, S, 5, 3, 0, -1, -1, 0, -1, 2, 0, -1, -1, 0, -1},
        Won{"NewLevelNotStarted", N, S, 5, -1, 0, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1},
        Won{"BossLeavesNewLevel", Level::Type::Boss, S, 5, 0, 0, -1, -1, 0, -1, 0, 0, -1, -1, 0,
            -1},
        Won{"AutomaticLeavesNewLevel", Level::Type::Automatic, S, 5, 0, 0, -1, -1, 0, -1, 0, 0, -1,
            -1, 0, -1},
        Won{"ExplosiveCounts", Level::Type::Explosive, S, 5, 2, 0, -1, -1, 0, -1, 2, 0, -1, -1, 0,
            -1},
        Won{"VariationBeforeItsLevel", N, S, 45, 1, 2, -1, -1, 0, -1, 0, 2, -1, -1, 0, -1},
        Won{"VariationCountsDown", N, S, 46, 1, 2, -1, -1, 0, -1, 0, 1, -1, -1, 0, -1},
        Won{"VariationStartsOnShort", N, S, 46, 1, -1, -1, -1, 0, -1, 0, 3, -1, -1, 0, -1},
        Won{"VariationWaitsOnMedium", N, M, 50, 1, -1, -1, -1, 0, -1, 0, -1, -1, -1, 0, -1},
        Won{"VariationAtZeroStays", N, S, 50, 1, 0, -1, -1, 0, -1, 0, 0, -1, -1, 0, -1},
        Won{"OffersKeysPhonesCountDown", N, S, 5, 1, 0, -1, 3, 2, 1, 0, 0, -1, 2, 1, 0},
        Won{"DroneSkippedPastItsLevel", N, S, 30, 1, 0, 0, -1, 0, -1, 0, 0, 0, -1, 0, -1},
        Won{"DroneAtItsLevelStays", N, S, 29, 1, 0, 0, -1, 0, -1, 0, 0, 0, -1, 0, -1},
        Won{"DroneCountsDown", Level::Type::Boss, S, 40, 1, 0, 2, -1, 0, -1, 1, 0, 1, -1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VarLoadGameTest, ASkippedDroneWaitsTheRemoteCooldown) {
  UseRemote({{"drone_after_skip_cooldown", 3}});
  StartGame();
  Var::save->level = 30;
  Var::save->cooldowns.drone_cooldown = 0;
  Var::NextLevel(World::LevelInfo{});
  // The level that starts the wait already counts against it, so a cooldown of 3 reads 2 after
  // this single call.
  EXPECT_EQ(Var::save->cooldowns.drone_cooldown, 2);
}

TEST_F(VarLoadGameTest, SettingsCombineTheSaveAndTheRemoteValues) {
  UseRemote({{"settings_music_enabled", 0}, {"controls_android_sensitivity", 4.5}});
  StartGame();
  Var::save->settings.sensitivity_setting = 3;
  // The player's setting is added to the remote base: 4.5 + 3 = 7.5.
  EXPECT_FLOAT_EQ(Var::GetSensitivity(), 7.5f);
  Var::save->settings.music_enabled = true;
  // Music needs both sides to agree. The remote 0 wins over a player who has it on, while sounds
  // below are off through the save alone.
  EXPECT_FALSE(Var::GetMusicEnabled());
  Var::save->settings.sounds_enabled = false;
  EXPECT_FALSE(Var::GetSoundsEnabled());
}

TEST_F(VarLoadGameTest, TheBuiltInSettingsFollowThePlayer) {
  StartGame();
  Var::save->settings.sensitivity_setting = 2;
  // Without a remote value the base is the built-in 9, so a setting of 2 gives 11.
  EXPECT_FLOAT_EQ(Var::GetSensitivity(), 11.0f);
  Var::save->settings.music_enabled = true;
  EXPECT_TRUE(Var::GetMusicEnabled());
  Var::save->settings.music_enabled = false;
  EXPECT_FALSE(Var::GetMusicEnabled());
  EXPECT_TRUE(Var::GetSoundsEnabled());
}

TEST_F(VarLoadGameTest, PlayedLevelsAreLookedUpByName) {
  StartGame();
  // Completed levels are kept in two separate lists, one overall and one for the current world. A
  // name added to the world's list does not count as played overall, and the lookup is
  // case-sensitive.
  Var::save->AddNewCompleted("Level_1_101");
  Var::save->AddNewCompletedForWorld("Level_1_3");
  EXPECT_TRUE(Var::IsLevelPlayed("Level_1_101"));
  EXPECT_FALSE(Var::IsLevelPlayed("Level_1_3"));
  EXPECT_TRUE(Var::IsLevelPlayedInWorld("Level_1_3"));
  EXPECT_FALSE(Var::IsLevelPlayedInWorld("level_1_3"));
}

}  // namespace
