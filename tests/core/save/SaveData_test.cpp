/*
 * Checks SaveData as JSON, as an object and as a stored preference. The first part fixes the text
 * of a new save, the round trip of a full one and how lenient reading treats odd input; the second
 * covers Reset, completed levels and counters in memory. The SaveDataStore tests then go through
 * Save and Load on the preference store, across restarts and with damaged text. Reading keeps
 * whatever it can, and Load puts text it could not fully read under a backup key.
 */
#include "core/save/SaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "support/EngineTest.h"

namespace {

using eng::Json;

// The new save, written by hand: keys in field order, every field, enums as numbers.
constexpr const char* kNewSave = R"({
  "level": 1, "cash": 0, "keys": 0, "phones": 0, "gems": 0,
  "world": {
    "current_level_name": "", "current_world": 1, "current_world_index": -1, "max_worlds": 3,
    "level_index": {"m_keys": [], "m_values": []},
    "boss_index": {"m_keys": [], "m_values": []},
    "automatic_index": {"m_keys": [], "m_values": []},
    "explosive_index": {"m_keys": [], "m_values": []},
    "completed_levels": [], "completed_levels_in_this_world": []
  },
  "cooldowns": {
    "upgrades_buyable": 0, "upgrades_ads": 0, "upgrades_visits": 0, "upgrades_cooldown": 0,
    "new_level_cooldown": 0, "sniper_variation_cooldown": 0, "skin_unlock_index": 0,
    "skin_epic_unlock_index": 0, "upgrades_offer_cooldown": 0, "upgrades_visit_for_config": 0,
    "no_ads_offer_cooldown": -1, "key_spawn_cooldown": 0, "chest_room_visits": 0,
    "cash_offer_cooldown": 0, "drone_cooldown": -1, "phone_cooldown": -1,
    "skin_unlock_indexes": {"m_keys": [], "m_values": []},
    "epic_skin_unlock_indexes": {"m_keys": [], "m_values": []}
  },
  "arsenal": {
    "selected_guns": {"m_keys": [], "m_values": []}, "guns": [], "attachments": [],
    "epic_parts": 0
  },
  "player": {
    "skin_unlock_progress": 0, "skin_epic_unlock_progress": 0, "assault_type_unlocked": false,
    "explosive_type_unlocked": false, "no_ads_offer_displayed": false
  },
  "settings": {
    "taptic_enabled": true, "music_enabled": true, "sounds_enabled": true,
    "quality_enabled": true, "sensitivity_setting": 0, "quality_setting_checked": false,
    "blood_enabled": true
  },
  "progression": {"weapons": [], "attachments": {"m_keys": [], "m_values": []}},
  "processed_purchases": []
})";

// Expects the read to succeed, so texts passed here may have wrong-typed or missing fields but
// must be valid JSON with a record at the top.
SaveData Read(const std::string& text) {
  SaveData save;
  EXPECT_TRUE(eng::FromJsonText(save, text)) << text;
  return save;
}

// Every field away from its new-save value.
SaveData FullSave() {
  SaveData s;
  s.level = 57;
  s.cash = 12345;
  s.keys = 2;
  s.phones = 1;
  s.gems = 90;
  s.world.current_level_name = "Level_2_105";
  s.world.current_world = 5;
  s.world.current_world_index = 7;
  s.world.max_worlds = 4;
  s.world.level_index.Set(WorldType::Bakery, 14);
  s.world.level_index.Set(WorldType::Port, 3);
  s.world.boss_index.Set(WorldType::Gas_Station, 1);
  s.world.automatic_index.Set(WorldType::Bakery, 2);
  s.world.explosive_index.Set(WorldType::Port, 6);
  s.world.completed_levels = {"Level_1_1", "Level_1_2"};
  s.world.completed_levels_in_this_world = {"Level_1_2"};
  Cooldowns& c = s.cooldowns;
  // Each counter gets its own number, 1 to 16, so two fields swapped while writing or reading
  // would show up.
  int next = 1;
  for (int* field :
       {&c.upgrades_buyable, &c.upgrades_ads, &c.upgrades_visits, &c.upgrades_cooldown,
        &c.new_level_cooldown, &c.sniper_variation_cooldown, &c.skin_unlock_index,
        &c.skin_epic_unlock_index, &c.upgrades_offer_cooldown, &c.upgrades_visit_for_config,
        &c.no_ads_offer_cooldown, &c.key_spawn_cooldown, &c.chest_room_visits,
        &c.cash_offer_cooldown, &c.drone_cooldown, &c.phone_cooldown})
    *field = next++;
  c.skin_unlock_indexes.Set(Gun::Type::AWP, 3);
  c.epic_skin_unlock_indexes.Set(Gun::Type::Bazooka, 1);
  s.arsenal.selected_guns.Set(Gun::Category::Sniper, Gun::Type::VSS);
  s.arsenal.selected_guns.Set(Gun::Category::Assault, Gun::Type::M4A1);
  // Filled by position, so the order of GunSave's fields matters here. The doubled part 1 has to
  // survive the round trip, since reading does not remove duplicates.
  s.arsenal.guns.push_back(GunSave{true, Gun::Type::AWP, {"awp_basic_mag"}, {0, 2}, 2, {1, 1, 3}});
  s.arsenal.guns.push_back(GunSave{false, Gun::Type::Railgun, {}, {}, 0, {}});
  s.arsenal.attachments.push_back(AttachmentSave{"awp_basic_mag", 3});
  s.arsenal.epic_parts = 40;
  // Positional as well; inserting or moving a field in PlayerSave or SettingsSave shifts these
  // values without necessarily failing to compile.
  s.player = PlayerSave{35, 25, true, true, true};
  s.settings = SettingsSave{false, false, false, false, 4, true, false};
  PlayerProgression old;
  old.weapons.push_back(WeaponSave{Gun::Type::AWP, true, {}});
  old.weapons.back().slots.Set(Upgrade::Type::Ammo, AttachmentData::Type::AWP_Mag_5);
  old.attachments.Set(AttachmentData::Type::AWP_Scope, 2);
  // Set so that the round trip covers an old progression too; a new save has none.
  s.progression = old;
  s.processed_purchases = {"ST-000001", "ST-000004"};
  return s;
}

TEST(SaveDataJson, NewSaveMatchesTheGoldenTextKeyForKey) {
  // Parsing and dumping drops the layout of the literal, so the comparison is about keys, their
  // order and values. The golden text has an empty progression record, which is how an absent one
  // is written.
  const Json golden = Json::parse(kNewSave);
  EXPECT_EQ(eng::ToJson(SaveData{}).dump(), golden.dump());
  SaveData reset;
  // Reset on a new save has to change nothing.
  reset.Reset();
  EXPECT_EQ(eng::ToJson(reset).dump(), golden.dump());
}

TEST(SaveDataJson, FullSaveSurvivesARoundTrip) {
  const SaveData full = FullSave();
  const std::string text = eng::ToJson(full).dump();
  // Compares the objects field by field, which catches a field that is lost in both directions and
  // would leave the text stable.
  EXPECT_EQ(Read(text), full);
  // The text itself is stable: writing what was read gives the same bytes.
  EXPECT_EQ(eng::ToJson(Read(text)).dump(), text);
}

TEST(SaveDataJson, ProgressionIsPresentExactlyWhenTheTextHasIt) {
  // A missing key and an explicit null both leave the optional empty.
  EXPECT_FALSE(Read(R"({"level": 3})").progression.has_value());
  EXPECT_FALSE(Read(R"({"progression": null})").progression.has_value());
  const SaveData old =
      Read(R"({"progression": {"attachments": {"m_keys": [1000], "m_values": [2]}}})");
  ASSERT_TRUE(old.progression.has_value());
  EXPECT_EQ(old.progression->attachments.Count(), 1u);
  // The stored number 1000 is AWP_Scope, so changing that enum value would break the conversion of
  // old saves.
  ASSERT_NE(old.progression->attachments.Find(AttachmentData::Type::AWP_Scope), nullptr);
  EXPECT_EQ(*old.progression->attachments.Find(AttachmentData::Type::AWP_Scope), 2);
}

TEST(SaveDataJson, LenientReading) {
  struct Case {
    const char* name;
    const char* text;
    void (*check)(const SaveData&);
  };
  const Case cases[] = {
      {"older text without epic_parts and unlocked_parts",
       R"({"arsenal": {"guns": [{"unlocked": true, "type": 1001, "selected_skin": 1}]}})",
       [](const SaveData& s) {
         EXPECT_EQ(s.arsenal.epic_parts, 0);
         ASSERT_EQ(s.arsenal.guns.size(), 1u);
         EXPECT_TRUE(s.arsenal.guns[0].unlocked_parts.empty());
         EXPECT_EQ(s.arsenal.guns[0].selected_skin, 1);
         // The text has no cooldowns record at all, so this keeps its new-save value of -1 rather
         // than becoming 0.
         EXPECT_EQ(s.cooldowns.drone_cooldown, -1);
       }},
      {"unknown keys are ignored",
       R"({"level": 9, "vip": true, "world": {"weather": "rain", "current_world": 2}})",
       [](const SaveData& s) {
         EXPECT_EQ(s.level, 9);
         EXPECT_EQ(s.world.current_world, 2);
       }},
      {"wrong-typed values keep their defaults, the rest is read",
       R"({"level": "nine", "cash": 1.5, "gems": 7, "settings": {"music_enabled": 0,
          "sounds_enabled": false}, "world": [1, 2], "keys": 99999999999,
          "arsenal": {"guns": [{"type": 1002}, 5]}})",
       [](const SaveData& s) {
         // Each mismatch keeps its default: 1.5 is not cut to 1, 99999999999 does not fit an int,
         // and a 0 is not taken as false.
         EXPECT_EQ(s.level, 1);
         EXPECT_EQ(s.cash, 0);
         EXPECT_EQ(s.gems, 7);
         EXPECT_EQ(s.keys, 0);
         EXPECT_TRUE(s.settings.music_enabled);
         EXPECT_FALSE(s.settings.sounds_enabled);
         // An array where a record is expected leaves the whole world at its defaults.
         EXPECT_EQ(s.world, WorldSave{});
         ASSERT_EQ(s.arsenal.guns.size(), 2u);
         EXPECT_EQ(s.arsenal.guns[0].type, Gun::Type::M4A1);
         // The 5 is no gun record but still takes its place in the list, as a default GunSave, so
         // the list keeps its length.
         EXPECT_EQ(s.arsenal.guns[1], GunSave{});
       }},
      {"map arrays of different lengths pair up to the shorter",
       R"({"world": {"level_index": {"m_keys": [1, 2, 3], "m_values": [4, 5]}},
          "cooldowns": {"skin_unlock_indexes": {"m_keys": [1001], "m_values": [2, 3]}}})",
       [](const SaveData& s) {
         // Three keys and two values give two pairs, 1 with 4 and 2 with 5; key 3 is dropped.
         EXPECT_EQ(s.world.level_index.Keys(),
                   (std::vector{WorldType::Bakery, WorldType::Gas_Station}));
         EXPECT_EQ(s.world.level_index.Values(), (std::vector{4, 5}));
         // The other way round, the surplus value 3 is dropped.
         EXPECT_EQ(s.cooldowns.skin_unlock_indexes.Values(), (std::vector{2}));
       }},
      {"a later duplicate key replaces the earlier value in its place",
       R"({"arsenal": {"selected_guns": {"m_keys": [1, 2, 1], "m_values": [1001, 1002, 1004]}}})",
       [](const SaveData& s) {
         // Key 1 comes first with 1001 and again with 1004. The later value wins, but the key
         // keeps its first position, so the order stays sniper, assault.
         EXPECT_EQ(s.arsenal.selected_guns.Keys(),
                   (std::vector{Gun::Category::Sniper, Gun::Category::Assault}));
         EXPECT_EQ(s.arsenal.selected_guns.Values(),
                   (std::vector{Gun::Type::VSS, Gun::Type::M4A1}));
       }},
      {"tampered counters are read as they are",
       R"({"level": -5, "cash": -2147483648, "gems": 2147483647, "world": {"current_world": -7,
          "current_world_index": -100, "max_worlds": 0, "level_index": {"m_keys": [-3, 77],
          "m_values": [-9, 2147483647]}}, "arsenal": {"guns": [{"type": 31337}]}})",
       [](const SaveData& s) {
         // Reading does not limit values to a sensible range, so code that uses these fields has
         // to cope with negative and extreme numbers.
         EXPECT_EQ(s.level, -5);
         EXPECT_EQ(s.cash, INT_MIN);
         EXPECT_EQ(s.gems, INT_MAX);
         EXPECT_EQ(s.world.current_world, -7);
         EXPECT_EQ(s.world.current_world_index, -100);
         EXPECT_EQ(s.world.max_worlds, 0);
         EXPECT_EQ(s.world.level_index.Values(), (std::vector{-9, INT_MAX}));
         // A type number without an enum name is kept and printed as the number.
         EXPECT_EQ(s.arsenal.guns.at(0).ToString(), "Gun 31337 Unlocked: False");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Read(c.text));
  }
}

TEST(SaveDataOperations, ResetKeepsCurrenciesKeysPhonesAndProcessedPurchases) {
  SaveData s = FullSave();
  s.Reset();
  // Starts from a new save and lists only what survives, so the comparison also proves that
  // everything else, the old progression included, went back to its default.
  SaveData expected;
  expected.cash = 12345;
  expected.keys = 2;
  expected.phones = 1;
  expected.gems = 90;
  expected.processed_purchases = {"ST-000001", "ST-000004"};
  EXPECT_EQ(s, expected);
}

TEST(SaveDataOperations, CompletedListsStayWithoutDuplicates) {
  SaveData s;
  // The third name repeats the first, and both lists must ignore it without changing their order.
  for (const char* name : {"Level_1_1", "Level_1_2", "Level_1_1"}) {
    s.AddNewCompleted(name);
    s.AddNewCompletedForWorld(name);
  }
  const std::vector<std::string> expected{"Level_1_1", "Level_1_2"};
  EXPECT_EQ(s.world.completed_levels, expected);
  EXPECT_EQ(s.world.completed_levels_in_this_world, expected);
  EXPECT_TRUE(s.IsLevelAlreadyCompleted("Level_1_2"));
  // Level names are compared with their case.
  EXPECT_FALSE(s.IsLevelAlreadyCompleted("level_1_2"));
}

TEST(SaveDataOperations, CountersStopAtTheIntLimits) {
  SaveData s;
  s.NextLevel();
  EXPECT_EQ(s.level, 2);
  // A new save starts with world index -1, so the first step leads to 0, while the level goes from
  // 1 to 2.
  EXPECT_EQ(s.GetWorldLevel(), 0);
  s.level = INT_MAX;
  s.world.current_world_index = INT_MAX;
  s.NextLevel();
  EXPECT_EQ(s.level, INT_MAX);
  EXPECT_EQ(s.GetWorldLevel(), INT_MAX);
}

class SaveDataStore : public test::EngineTest {
 protected:
  // A new run on the same data folder, with the preferences written as they were.
  void NextRun() {
    eng::Engine::Shutdown();
    Restart(FixtureContent());
  }
};

TEST_F(SaveDataStore, CurrencyChangesAreWrittenAndSurviveARestart) {
  SaveData s;
  s.AddCash(500);
  s.AddGems(-20);
  // Set directly and stored along with the next AddCash, where INT_MAX - 1 plus 10 stops at
  // INT_MAX.
  s.cash = INT_MAX - 1;
  s.AddCash(10);
  NextRun();
  const SaveData loaded = SaveData::Load();
  EXPECT_EQ(loaded.cash, INT_MAX);
  // Gems may go below zero, and the negative amount is stored as it is.
  EXPECT_EQ(loaded.gems, -20);
}

// A save with nothing changed since the last one stores what that one stored, whatever was done
// to the stored text in between; a change is always written.
TEST_F(SaveDataStore, EverySaveLeavesItsOwnTextStored) {
  struct Case {
    const char* name;
    // The step done to the store between two saves of the same data. The lambdas capture nothing,
    // so they convert to plain function pointers.
    void (*between)();
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"the key deleted", [] { eng::Prefs::DeleteKey(SaveData::kPrefsKey); }},
      {"another text set", [] { eng::Prefs::SetString(SaveData::kPrefsKey, "{}"); }},
      {"an int set under the key", [] { eng::Prefs::SetInt(SaveData::kPrefsKey, 3); }},
      {"everything deleted", [] { eng::Prefs::DeleteAll(); }},
  };
  for (const Case& c : cases) {
    SaveData s;
    s.Reset();
    s.level = 7;
    // The case name goes into the data, so each case saves a different text and cannot pass on
    // what the previous one left in the store.
    s.world.completed_levels = {"Level_1_1", c.name};
    s.Save();
    c.between();
    // Nothing in the save changed here, yet the text must be back in the store afterwards.
    // Skipping the write merely because the data is the same as last time would fail every case
    // but the first.
    s.Save();
    EXPECT_EQ(eng::Prefs::GetString(SaveData::kPrefsKey), eng::ToJsonText(s)) << c.name;
    s.cash += 5;
    s.Save();
    EXPECT_EQ(eng::Prefs::GetString(SaveData::kPrefsKey), eng::ToJsonText(s)) << c.name;
    // Texts are compared rather than objects, because a loaded save has the empty progression
    // record that the written one lacks.
    EXPECT_EQ(eng::ToJsonText(SaveData::Load()), eng::ToJsonText(s)) << c.name;
  }
}

TEST_F(SaveDataStore, ASaveWithNothingChangedLeavesTheStoreClean) {
  SaveData s;
  s.AddCash(40);
  // Writes the preferences out, so a dirty flag after the next Save could come only from that
  // Save.
  ASSERT_TRUE(eng::Prefs::Save());
  s.Save();
  EXPECT_FALSE(eng::Prefs::IsDirty());
  NextRun();
  // The same has to hold in a new run, where the stored text was read back from the data folder.
  s.Save();
  EXPECT_FALSE(eng::Prefs::IsDirty());
  EXPECT_EQ(SaveData::Load().cash, 40);
}

TEST_F(SaveDataStore, ANameThatIsNotUtf8IsWrittenReplacedRatherThanThrown) {
  SaveData s;
  // The byte FF cannot occur in UTF-8, so the name has no exact JSON form. It is stored with
  // U+FFFD in its place, and the other fields are kept.
  s.world.current_level_name = "Level_\xff";
  s.level = 4;
  ASSERT_NO_THROW(s.Save());
  const SaveData loaded = SaveData::Load();
  EXPECT_EQ(loaded.level, 4);
  EXPECT_EQ(loaded.world.current_level_name, "Level_\xef\xbf\xbd");
}

TEST_F(SaveDataStore, LoadOfStoredTexts) {
  struct Case {
    const char* name;
    const char* stored;  // null: no key at all
    int level;           // of the loaded save
    bool backedUp;
    const char* named = nullptr;  // in the error line
  };
  // The 200 nested arrays exceed the limit of 128 named in the error, so the whole text is refused
  // and the level 12 in front of them is lost too.
  const std::string deep =
      R"({"level": 12, "world": )" + std::string(200, '[') + std::string(200, ']') + "}";
  // No key or empty text gives a new save without a backup. Text that cannot be parsed, or is no
  // record, gives a new save and a backup. A record with a bad field keeps the rest, hence level
  // 12, but is backed up as well, because the next save would lose the original value.
  const Case cases[] = {
      {"no stored save", nullptr, 1, false},
      {"empty text", "", 1, false},
      {"readable text", R"({"level": 12, "world": {"current_world_index": 3}})", 12, false},
      {"not JSON", R"({"level": 12, "world": {)", 1, true, "unexpected end of input"},
      {"JSON that is not a record", "[12]", 1, true, "not a record"},
      {"a value one past the int range", R"({"level": 12, "cash": 2147483648})", 12, true,
       "cash: wrong type of value"},
      {"a value of the wrong type", R"({"level": 12, "world": {"current_world": "two"}})", 12, true,
       "world.current_world: wrong type of value"},
      {"nested too deep", deep.c_str(), 1, true, "nested deeper than 128 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the backup key of the case before as well, which would otherwise make the later
    // check for a backup meaningless.
    eng::Prefs::DeleteAll();
    log.Clear();
    if (c.stored != nullptr) eng::Prefs::SetString(SaveData::kPrefsKey, c.stored);
    const SaveData s = SaveData::Load();
    EXPECT_EQ(s.level, c.level);
    // Every readable text here has level 12, so a level of 1 marks the cases that fell back to a
    // new save.
    if (c.level == 1) {
      // A new save is a reset one.
      EXPECT_EQ(eng::ToJson(s).dump(), eng::ToJson(SaveData{}.Reset()).dump());
    }
    EXPECT_EQ(eng::Prefs::HasKey(SaveData::kBackupKey), c.backedUp);
    if (c.backedUp) {
      // The backup holds the stored text unchanged, including the parts that were readable.
      EXPECT_EQ(eng::Prefs::GetString(SaveData::kBackupKey), c.stored);
      EXPECT_TRUE(log.Contains("\"save_game_backup\"", eng::LogLevel::Error));
      EXPECT_TRUE(log.Contains(c.named, eng::LogLevel::Error)) << c.named;
    } else {
      // A first start with nothing stored is normal and must not be logged as a problem.
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
      EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
    }
  }
}

TEST_F(SaveDataStore, ABackupIsNeverOverwrittenByAnotherDamagedText) {
  eng::Prefs::SetString(SaveData::kPrefsKey, "first damage");
  SaveData::Load();
  // The same damaged text seen again (no save was written in between) is not kept twice.
  SaveData::Load();
  // Different damage gets the next numbered key, so the first backup keeps its text.
  eng::Prefs::SetString(SaveData::kPrefsKey, "second damage");
  SaveData::Load();
  NextRun();
  // Checked after a restart, so the backups have to be in the data folder and not just in memory.
  EXPECT_EQ(eng::Prefs::GetString("save_game_backup"), "first damage");
  EXPECT_EQ(eng::Prefs::GetString("save_game_backup_2"), "second damage");
  // Four loads with damage would be needed only if repeats counted; the three done here saw two
  // different texts, so a third key must not exist.
  EXPECT_FALSE(eng::Prefs::HasKey("save_game_backup_3"));
}

}  // namespace
