/*
 * Checks the resource registry through its lookups, its life across scenes, its debug save list
 * and its choice of a graphics quality level. A test first prepares what the registry reads while
 * it is being created (content files, remote switches, stored preferences) and only then calls
 * CreateRegistry, so that order must be kept. The lookups are tried on the shipped content and on
 * small prefabs written by the tests, and a miss is expected to answer null or an empty list. The
 * quality tests work on shared state instead: the figures in SystemInfo, the flags in Var::save
 * and the change list of QualitySettings.
 */
#include "core/GameResources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Serializer.h"
#include "services/Device.h"
#include "services/QualitySettings.h"
#include "services/SystemInfo.h"

namespace {

using eng::LogLevel;

// The list is written by hand, so a gun type added to the enum goes untested until it is added
// here too. None is left out because the registry answers null for it.
const Gun::Type kAllGuns[] = {
    Gun::Type::Pistol,
    Gun::Type::Uzi,
    Gun::Type::Sniper,
    Gun::Type::AWP,
    Gun::Type::M4A1,
    Gun::Type::AK47,
    Gun::Type::VSS,
    Gun::Type::Crossbow,
    Gun::Type::WA2000,
    Gun::Type::M249,
    Gun::Type::FAMAS,
    Gun::Type::SciFiAssault,
    Gun::Type::SciFiRoundRifle,
    Gun::Type::Bazooka,
    Gun::Type::Panzerfaust,
    Gun::Type::DP64,
    Gun::Type::M32,
    Gun::Type::SciFiLauncher,
    Gun::Type::TriangleLauncher,
    Gun::Type::Railgun,
    Gun::Type::Sport,
};

class GameResourcesTest : public test::GameFixture {
 protected:
  // A debug save list stored by an earlier run, with one copy at `level`.
  static SaveData StoreSaveList(int level) {
    // Reset comes before the level is set, so that it cannot overwrite it. The same level serves
    // as the key of the list and as the field inside the copy.
    SaveData kept;
    kept.Reset();
    kept.level = level;
    GameResources::SaveList list;
    list.Set(level, kept);
    // The registry looks for this text under this key while it is being created, so a list stored
    // after CreateRegistry would not be noticed.
    eng::Prefs::SetString("save_list", eng::ToJson(list).dump());
    return kept;
  }
};

TEST_F(GameResourcesTest, ShippedRegistryAnswersEveryGunAndItsAttachments) {
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  for (const Gun::Type type : kAllGuns) {
    const GunData* data = resources->GetGunData(type);
    ASSERT_NE(data, nullptr) << eng::EnumReflection::Name(type);
    EXPECT_EQ(data->type, type);
    EXPECT_NE(data->category, Gun::Category::Invalid) << data->weaponName;
    // The interface name is derived from the weapon name: "AWP" must give "UI_Gun_AWP". Renaming a
    // weapon therefore means renaming its interface key as well.
    EXPECT_EQ(data->uiName, "UI_Gun_" + data->weaponName);
    // Every fitted attachment is the gun's own catalogue entry.
    for (const std::string& id : data->initialSlots) {
      const AttachmentsData::Data* entry = resources->GetAttachment(id);
      ASSERT_NE(entry, nullptr) << id;
      EXPECT_EQ(entry->supportedGun, type) << id;
    }
  }
  // The defaults of the three categories belong to them.
  EXPECT_EQ(resources->GetGunData(Gun::Type::AWP)->category, Gun::Category::Sniper);
  EXPECT_EQ(resources->GetGunData(Gun::Type::M4A1)->category, Gun::Category::Assault);
  EXPECT_EQ(resources->GetGunData(Gun::Type::Bazooka)->category, Gun::Category::Explosive);
  EXPECT_EQ(resources->GetGunData(Gun::Type::None), nullptr);
  // A number that belongs to no gun, such as 4711, must miss like None does, both for the data and
  // for the gun itself.
  EXPECT_EQ(resources->GetGunData(static_cast<Gun::Type>(4711)), nullptr);
  EXPECT_EQ(resources->GetGun(static_cast<Gun::Type>(4711)), nullptr);

  // A category's guns come in registry order.
  const std::vector<GunData*> explosive = resources->GetGunsFromCategory(Gun::Category::Explosive);
  // This has to stop the test when the list is empty, because front() on an empty vector is
  // undefined.
  ASSERT_FALSE(explosive.empty());
  EXPECT_EQ(explosive.front()->type, Gun::Type::Bazooka);
  for (const GunData* data : explosive)
    EXPECT_EQ(data->category, Gun::Category::Explosive);
  EXPECT_TRUE(resources->GetGunsFromCategory(Gun::Category::Invalid).empty());

  ASSERT_NE(resources->GetAttachment("awp_silencer"), nullptr);
  EXPECT_EQ(resources->GetAttachment("awp_silencer")->spot, AttachmentSpot::Muzzle);
  // Ids are matched exactly, including case: the lower-case id was found just above, and the same
  // letters in capitals are not.
  EXPECT_EQ(resources->GetAttachment("AWP_SILENCER"), nullptr);
  EXPECT_EQ(resources->GetAttachment(""), nullptr);
  // The first catalogue entry of the gun and stat.
  ASSERT_NE(resources->GetAttachment(Gun::Type::AWP, Upgrade::Type::ZoomInSpeed), nullptr);
  EXPECT_EQ(resources->GetAttachment(Gun::Type::AWP, Upgrade::Type::ZoomInSpeed)->id,
            "awp_basic_zoom");
  // Gun and stat must both match. M4A1 is registered but has no Silencer entry, and the answer is
  // null rather than another gun's attachment.
  EXPECT_EQ(resources->GetAttachment(Gun::Type::M4A1, Upgrade::Type::Silencer), nullptr);
}

TEST_F(GameResourcesTest, ShippedRegistryAnswersCharactersAndAccessories) {
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  ASSERT_NE(resources->GetOutfit(Outfits::Default), nullptr);
  for (const Actors type : {Actors::Tucker, Actors::Banker, Actors::Worker}) {
    ASSERT_NE(resources->GetActor(type), nullptr);
    EXPECT_EQ(resources->GetActor(type)->type, type);
  }
  ASSERT_NE(resources->GetBoss(Bosses::PunkBoss), nullptr);
  EXPECT_EQ(resources->GetBoss(Bosses::PunkBoss)->type, Bosses::PunkBoss);

  // Random has no data of its own: a uniform pick among the registered ones.
  std::set<Actors> drawn;
  // At least the three actors checked above are registered, so a uniform pick giving the same one
  // 64 times has a chance of at most 3 to the power of -63. The size check below therefore does
  // not fail by bad luck in practice.
  for (int i = 0; i < 64; ++i) {
    const ActorCharacterData* actor = resources->GetActor(Actors::Random);
    ASSERT_NE(actor, nullptr);
    drawn.insert(actor->type);
  }
  EXPECT_EQ(drawn.count(Actors::Random), 0u);
  EXPECT_GT(drawn.size(), 1u);
  // For bosses, Invalid still yields an entry, unlike the Invalid gun category, which yields an
  // empty list.
  ASSERT_NE(resources->GetBoss(Bosses::Invalid), nullptr);

  // Indexes come from designs and saves: out of range answers none.
  ASSERT_NE(resources->GetAccessory(Character::Accessories::Head, 0), nullptr);
  EXPECT_EQ(resources->GetAccessory(Character::Accessories::Head, 0)->name, "Cap");
  EXPECT_EQ(resources->GetAccessory(Character::Accessories::Head, -1), nullptr);
  EXPECT_EQ(resources->GetAccessory(Character::Accessories::Head, 1000), nullptr);
  // HandWeapon has no entry even at index 0, and -7 is no accessory kind at all. The kind has to
  // be checked as well as the index.
  EXPECT_EQ(resources->GetAccessory(Character::Accessories::HandWeapon, 0), nullptr);
  EXPECT_EQ(resources->GetAccessory(static_cast<Character::Accessories>(-7), 0), nullptr);
  ASSERT_NE(resources->GetDistinct(2), nullptr);
  EXPECT_FALSE(resources->GetDistinct(2)->objective.empty());
  EXPECT_EQ(resources->GetDistinct(-1), nullptr);
  EXPECT_EQ(resources->GetDistinct(1000), nullptr);

  // The designs the spots fall back to name entries that exist.
  for (const Design::AccessoryIndex& a : resources->defaultActor.accessories)
    EXPECT_NE(resources->GetAccessory(a.bone, a.index), nullptr);
  ASSERT_NE(resources->levels.Get(), nullptr);
  EXPECT_GT(resources->levels->range_map.Count(), 0u);
  // These are exact counts of the shipped maps, so adding or removing an icon there means changing
  // the number here.
  EXPECT_EQ(resources->spriteMap.Count(), 3u);
  EXPECT_EQ(resources->upgradeIcons.Count(), 7u);
}

TEST_F(GameResourcesTest, ShippedSkinsCoverTheBuiltInSkinConfig) {
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  const SkinConfig config = Var::GetSkinConfig();
  ASSERT_FALSE(config.normal.empty());
  // The braces hold pointers, so the two lists are walked in place without being copied.
  for (const std::vector<SkinConfig::Data>* list : {&config.normal, &config.epic}) {
    for (const SkinConfig::Data& entry : *list) {
      const GunData* data = resources->GetGunData(entry.gun);
      ASSERT_NE(data, nullptr) << static_cast<int>(entry.gun);
      ASSERT_NE(data->skins.Get(), nullptr) << data->weaponName;
      // The cast covers both ends of the range with one comparison: a skin of -1 turns into the
      // largest size_t and fails just as an index past the end does.
      for (const int skin : entry.skins)
        EXPECT_LT(static_cast<size_t>(skin), data->skins->skins.size()) << data->weaponName;
    }
  }
}

TEST_F(GameResourcesTest, AnEmptyRegistryAnswersNone) {
  WriteContent("Prefabs/EmptyResources",
               R"({"name": "R", "components": [{"type": "GameResources"}]})");
  GameResources* resources = CreateRegistry("Prefabs/EmptyResources");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->GetGunData(Gun::Type::AWP), nullptr);
  EXPECT_EQ(resources->GetGun(Gun::Type::AWP), nullptr);
  EXPECT_EQ(resources->GetAttachment("awp_basic_mag"), nullptr);
  EXPECT_EQ(resources->GetAttachment(Gun::Type::AWP, Upgrade::Type::Ammo), nullptr);
  EXPECT_EQ(resources->GetOutfit(Outfits::Default), nullptr);
  // A random pick has nothing to draw from here, so the empty case must be handled before an index
  // is drawn.
  EXPECT_EQ(resources->GetActor(Actors::Random), nullptr);
  EXPECT_EQ(resources->GetBoss(Bosses::YellowBoss), nullptr);
  EXPECT_EQ(resources->GetAccessory(Character::Accessories::Head, 0), nullptr);
  EXPECT_EQ(resources->GetDistinct(0), nullptr);
}

TEST_F(GameResourcesTest, ARepeatedGunTypeIsLoggedAndTheFirstKept) {
  // The copy shares AWP's type but has its own name, so the name shows which of the two was kept.
  WriteContent("Data/Guns/AWP_Copy",
               R"({"$type": "GunData", "weaponName": "AWP Copy", "type": 1001, "category": 2})");
  // The repeat stands between two good guns: AWP before it shows which one wins, and M4A1 after it
  // shows that the loop did not stop.
  WriteContent("Prefabs/TwoAwps", R"({"name": "R", "components": [{"type": "GameResources",
      "guns": ["Data/Guns/AWP", "Data/Guns/AWP_Copy", "Data/Guns/M4A1"]}]})");
  GameResources* resources = CreateRegistry("Prefabs/TwoAwps");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(resources->GetGunData(Gun::Type::AWP)->weaponName, "AWP");
  // Registration went on past the repeat.
  ASSERT_NE(resources->GetGunData(Gun::Type::M4A1), nullptr);
  const std::vector<GunData*> assault = resources->GetGunsFromCategory(Gun::Category::Assault);
  ASSERT_EQ(assault.size(), 1u);
  EXPECT_EQ(assault.front()->type, Gun::Type::M4A1);
}

TEST_F(GameResourcesTest, TheFirstRegistryOfTheProcessWins) {
  GameResources* first = CreateRegistry();
  ASSERT_NE(first, nullptr);
  eng::GameObject* firstObject = first->GetGameObject();
  const Sounds* sounds = first->UiSounds.Get();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(The::UISounds.Get(), sounds);
  // The second registry is created only to lose. A frame passes before the count below, which
  // gives its object time to go.
  CreateRegistry();
  StepFrames(1);
  EXPECT_EQ(The::Resources.Get(), first);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<GameResources>().size(), 1u);
  // It survives a scene load, and so does its sound registry.
  ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
  StepFrames(1);
  EXPECT_EQ(The::Resources.Get(), first);
  EXPECT_EQ(first->GetGameObject(), firstObject);
  EXPECT_EQ(The::UISounds.Get(), sounds);
}

TEST_F(GameResourcesTest, TheDebugSnapshotKeepsFrozenCopiesPerLevel) {
  // The switch is set before the game starts, since the registry consults it during creation.
  UseRemote({{"debug_enabled", 1}});
  GameResources* resources = StartGame();
  ASSERT_NE(resources, nullptr);
  Var::save->level = 4;
  Var::save->cash = 100;
  resources->SaveSnapshot();
  // The cash changes while the level is still 4, after that level's snapshot. Entry 4 must keep
  // 100, and 900 belongs to the snapshot taken at level 5.
  Var::save->cash = 900;
  Var::save->level = 5;
  resources->SaveSnapshot();

  ASSERT_TRUE(resources->saves.ContainsKey(4));
  EXPECT_EQ(resources->saves[4].cash, 100);
  EXPECT_EQ(resources->saves[5].cash, 900);
  // If the list referred to the live save instead of holding a copy, entry 5 would now read 5.
  Var::save->cash = 5;
  EXPECT_EQ(resources->saves[5].cash, 900);
  // The stored form is two parallel arrays, so position 0 pairs key 4 with the save whose cash is
  // 100.
  const eng::Json stored = eng::Json::parse(eng::Prefs::GetString("save_list"));
  EXPECT_EQ(stored["m_keys"], eng::Json::parse("[4, 5]"));
  EXPECT_EQ(stored["m_values"][0]["cash"], 100);
}

TEST_F(GameResourcesTest, TheDebugSaveListIsReadAtCreationOnlyWhenDebugging) {
  const SaveData kept = StoreSaveList(12);

  GameResources* off = CreateRegistry();
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(off->saves.Empty());
  // The save is at level 12, so a snapshot that ignored the switch would leave an entry under 12.
  // Both reading and writing are off without debugging.
  Var::save = kept;
  off->SaveSnapshot();
  EXPECT_TRUE(off->saves.Empty());
}

TEST_F(GameResourcesTest, AStoredDebugSaveListIsReadWhenDebugging) {
  StoreSaveList(12);
  UseRemote({{"debug_enabled", 1}});
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  ASSERT_TRUE(resources->saves.ContainsKey(12));
  EXPECT_EQ(resources->saves[12].level, 12);
}

TEST_F(GameResourcesTest, AnUnreadableDebugSaveListLeavesTheListEmpty) {
  // The text is cut-off JSON. The parse failure must stay inside the registry's creation, which
  // still has to deliver a usable object.
  eng::Prefs::SetString("save_list", "{broken");
  UseRemote({{"debug_enabled", 1}});
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(resources->saves.Empty());
}

// The quality decision: the remote switches, the saved flags and the device.
struct QualityCase {
  const char* name;
  // Zero leaves the decision open. Otherwise the value counts from one and is capped at the top
  // level: 1 gives level 0, 2 gives level 1, and 9 also gives level 1.
  int force;
  // Zero turns the device test off: an unchecked save is then marked as checked and no level is
  // set.
  int dynamic;
  // A save already checked skips the device test, and its enabled flag picks level 1 or 0.
  bool checked;
  bool enabled;
  bool editor;
  int cores;
  int level;  // -1: no level is set
  // A forced level leaves both saved flags as they were, so the later decision is still open once
  // the force is lifted.
  bool checkedAfter;
  bool enabledAfter;
};

class QualityDecisionTest : public test::GameFixture,
                            public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityDecisionTest, ChoosesTheLevel) {
  const QualityCase& c = GetParam();
  UseRemote({{"force_quality_setting", c.force}, {"dynamic_quality", c.dynamic}});
  // Memory and frequency sit exactly on their thresholds, so the core count alone decides the
  // device test: 4 passes and 3 fails.
  eng::SystemInfo::SetGraphicsMemorySize(768);
  eng::SystemInfo::SetSystemMemorySize(2048);
  eng::SystemInfo::SetProcessorFrequency(1600);
  eng::SystemInfo::SetProcessorCount(c.cores);
  if (c.editor) eng::Device::SetPlatform(eng::RuntimePlatform::LinuxEditor);
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  Var::save = SaveData{};
  Var::save->settings.quality_setting_checked = c.checked;
  Var::save->settings.quality_enabled = c.enabled;
  // Taken right before the call, so that level changes made during setup are not counted.
  const size_t before = eng::QualitySettings::Changes().size();

  resources->SetupQualitySettings();

  const auto& changes = eng::QualitySettings::Changes();
  if (c.level < 0) {
    // Expecting no new entry is stricter than comparing levels: setting the current level again
    // would also fail.
    EXPECT_EQ(changes.size(), before);
  } else {
    ASSERT_EQ(changes.size(), before + 1);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.level);
    EXPECT_TRUE(changes.back().applyExpensiveChanges);
  }
  EXPECT_EQ(Var::save->settings.quality_setting_checked, c.checkedAfter);
  EXPECT_EQ(Var::save->settings.quality_enabled, c.enabledAfter);
}

// The first field also becomes the test's name, so it must be unique and made of letters and
// digits. In the last row, three cores fail the device test: level 0 is set, checked turns true,
// and enabled goes from true to false.
INSTANTIATE_TEST_SUITE_P(
    Table, QualityDecisionTest,
    ::testing::Values(
        QualityCase{"ForcedWhateverTheSave", 2, 1, true, false, false, 4, 1, true, false},
        QualityCase{"ForcedLowFirstStart", 1, 1, false, true, false, 4, 0, false, true},
        QualityCase{"ForcedPastTheLevelsClamps", 9, 1, false, true, false, 4, 1, false, true},
        QualityCase{"CheckedAndEnabled", 0, 1, true, true, false, 4, 1, true, true},
        QualityCase{"CheckedAndDisabled", 0, 1, true, false, false, 4, 0, true, false},
        QualityCase{"StaticQualityOnlyMarks", 0, 0, false, true, false, 4, -1, true, true},
        QualityCase{"EditorOnlyMarks", 0, 1, false, true, true, 4, -1, true, true},
        QualityCase{"CapableDevice", 0, 1, false, false, false, 4, 1, true, true},
        QualityCase{"ThreeCores", 0, 1, false, true, false, 3, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameResourcesTest, TheDeviceTestLogsTheLevelItSets) {
  eng::SystemInfo::SetGraphicsMemorySize(768);
  eng::SystemInfo::SetSystemMemorySize(2048);
  eng::SystemInfo::SetProcessorFrequency(1600);
  eng::SystemInfo::SetProcessorCount(4);
  GameResources* resources = CreateRegistry();
  ASSERT_NE(resources, nullptr);
  // A fresh save and no remote switches must lead to the device test by default; otherwise the
  // line expected below would not be logged.
  Var::save = SaveData{};
  resources->SetupQualitySettings();
  EXPECT_TRUE(log.Contains("Setting quality level: 1", LogLevel::Info));
}

TEST_F(GameResourcesTest, TheDeviceTestNeedsEveryThreshold) {
  struct Device {
    int gpu, memory, mhz, cores, level;
  };
  // Thresholds are inclusive. The first row meets all four exactly and gets level 1, and the next
  // four rows are each one short in a single figure and get 0, so no strong figure makes up for a
  // weak one.
  const Device devices[] = {
      {768, 2048, 1600, 4, 1}, {767, 2048, 1600, 4, 0}, {768, 2047, 1600, 4, 0},
      {768, 2048, 1599, 4, 0}, {768, 2048, 1600, 3, 0}, {4096, 8192, 3000, 8, 1},
  };
  for (const Device& d : devices) {
    eng::SystemInfo::SetGraphicsMemorySize(d.gpu);
    eng::SystemInfo::SetSystemMemorySize(d.memory);
    eng::SystemInfo::SetProcessorFrequency(d.mhz);
    eng::SystemInfo::SetProcessorCount(d.cores);
    // The function is static and reads only the device figures and the quality levels, so no
    // registry or save is needed here.
    EXPECT_EQ(GameResources::GetQualitySettingsIndexForDevice(), d.level)
        << d.gpu << " " << d.memory << " " << d.mhz << " " << d.cores;
  }
  // A project with one level never gets a higher one.
  eng::QualitySettings::SetNames({"Only"});
  // The device is still that of the last row, which has just scored 1, so the 0 comes from the cap
  // on the number of levels.
  EXPECT_EQ(GameResources::GetQualitySettingsIndexForDevice(), 0);
}

}  // namespace
