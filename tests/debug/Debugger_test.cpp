/*
 * Runs the actions of a Debugger component and compares the live save, the stored save, the scene
 * and the log with what each action should leave behind. Some tests create a bare component in a
 * game fixture; others play the shipped scene and use the component found there. The actions work
 * on shared state, chiefly Var::save, World::debugInfo and the controller behind The::Gameplay, so
 * the tests copy or read what they compare with before they act. Several actions reload the scene,
 * which takes stepped frames and replaces its objects, so a debugger pointer must be fetched again
 * before it is used after a reload.
 */
#include "debug/Debugger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UIController.h"
#include "debug/EditorTools.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "player/CinemaCameraController.h"
#include "player/GunData.h"
#include "player/PlayScene.h"
#include "world/Enemy.h"
#include "world/World.h"
#include "world/WorldInfo.h"

namespace {

// An action of the debugger, as a table names it.
using Action = std::function<void(Debugger&)>;

class DebuggerTest : public test::GameFixture {};

TEST_F(DebuggerTest, TheScenesDebuggerIsReachedWhileItLives) {
  EXPECT_EQ(Debugger::Instance.Get(), nullptr);
  eng::GameObject* object = eng::GameObject::Create("Debugger");
  Debugger* debugger = object->AddComponent<Debugger>();
  EXPECT_EQ(Debugger::Instance.Get(), debugger);
  EXPECT_FALSE(debugger->debugEnabled);
  EXPECT_TRUE(debugger->debugAdAvailable);
  EXPECT_EQ(debugger->charactersToAdd, 10);
  eng::Destroy(object);
  // The check waits a frame after Destroy, so the test does not demand that Instance clears at
  // once.
  StepFrames(1);
  EXPECT_EQ(Debugger::Instance.Get(), nullptr);
}

TEST_F(DebuggerTest, ASaveFileIsNamedByTheLastPartOfItsPath) {
  // The raw string keeps the backslashes for the JSON parser, which turns each \" into a plain
  // quote: the loaded text is itself a JSON object.
  WriteContent("Data/Debug/World2Boss", R"({"type": "DebugSaveFile", "text": "{\"level\": 24}"})");
  const DebugSaveFile* file = eng::Resources::Load<DebugSaveFile>("Data/Debug/World2Boss");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Name(), "World2Boss");
  EXPECT_EQ(file->text, R"({"level": 24})");
}

TEST_F(DebuggerTest, TheBindingsAreListedInOneMessageWithAnEmptyNameForAnUnboundOne) {
  Debugger* debugger = eng::GameObject::Create("Debugger")->AddComponent<Debugger>();
  debugger->PrintAllActions();
  // With no bindings there is still one message, and its text is empty.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "");

  debugger->actions.resize(2);
  // Both new entries keep the key they are created with, printed as Escape. Only the first gets a
  // call, so the second line ends after its arrow.
  debugger->actions[0].action.push_back(eng::WiredCall{{}, "Debugger", "Next", {}, false});
  log.Clear();
  debugger->PrintAllActions();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Escape -> Next\nEscape -> \n");
}

TEST_F(DebuggerTest, AListIsLoggedOneElementAMessage) {
  Debugger::PrintList(std::vector<int>{3, 1, 2});
  std::vector<std::string> texts;
  for (const eng::LogLine& line : log.Lines())
    texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "1", "2"}));
}

// The registry's gun list without `path`, as a registry that lacks a gun's data has it.
std::string RegistryWithout(const std::filesystem::path& shipped, const std::string& path) {
  std::ifstream in(shipped / "Prefabs/GameResources.json");
  eng::Json registry = eng::Json::parse(in);
  // The lambda calls itself, so it needs a declared type and captures itself by reference; with
  // auto it could not be named in its own initializer.
  std::function<void(eng::Json&)> drop = [&](eng::Json& j) {
    if (j.is_object()) {
      if (j.contains("type") && j["type"] == "GameResources") {
        auto& guns = j["guns"];
        // std::remove moves the kept paths to the front and erase cuts off the tail, so repeated
        // entries of the path go as well.
        guns.erase(std::remove(guns.begin(), guns.end(), path), guns.end());
      }
      for (auto& [key, value] : j.items())
        drop(value);
    } else if (j.is_array()) {
      for (auto& value : j)
        drop(value);
    }
  };
  drop(registry);
  return registry.dump();
}

TEST_F(DebuggerTest, GunsWithoutDataAreSkippedByTheUnlocks) {
  // The trimmed registry has to be written before StartGame, so that the game starts with it.
  WriteContent("Prefabs/GameResources", RegistryWithout(ShippedContent(), "Data/Guns/VSS"));
  StartGame();
  Arsenal& arsenal = Var::save->arsenal;
  ASSERT_EQ(arsenal.GetGunData(Gun::Type::VSS), nullptr);
  // An older save knows the gun: its record is locked and first in the remote unlock list.
  GunSave vss;
  vss.type = Gun::Type::VSS;
  arsenal.guns.push_back(vss);
  // UnlockNextGun must have the gun without data as its candidate. With another gun first, the
  // check after it would pass without touching the missing data.
  ASSERT_EQ(Var::GetNextUnlockableGun(), Gun::Type::VSS);
  Debugger* debugger = eng::GameObject::Create("Debugger")->AddComponent<Debugger>();

  debugger->UnlockNextGun();
  EXPECT_FALSE(arsenal.IsUnlocked(Gun::Type::VSS));
  debugger->UnlockSkins();
  // This lookup gave null at the start of the test; it can be dereferenced now because the record
  // was pushed since.
  EXPECT_TRUE(arsenal.GetGunData(Gun::Type::VSS)->skins.empty());
  debugger->UnlockGuns();
  EXPECT_FALSE(arsenal.IsUnlocked(Gun::Type::VSS));
  // A gun that has data is unlocked by the same call, so the locked VSS does not just mean that
  // UnlockGuns did nothing.
  EXPECT_TRUE(arsenal.IsUnlocked(Gun::Type::AK47));
}

// The shipped scene with its debugger.
class DebuggerSceneTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    StartGame();
    Start();
  }

  // The debugger comes with the scene, so it can be looked up only after StartLevel.
  void Start() {
    StartLevel();
    debugger = Debugger::Instance.Get();
    // A fatal failure during SetUp makes GoogleTest skip the test body, so the tests use the
    // pointer without checking it first.
    ASSERT_NE(debugger, nullptr);
  }

  // The save as it was last written.
  static SaveData Stored() { return SaveData::Load(); }

  // The scene loads again within a frame.
  void ExpectReload() {
    // By instance id: the new scene's controller may take the freed place of the old one's.
    const uint64_t before = The::Gameplay->InstanceId();
    StepFrames(2);
    // ASSERT leaves only this helper; the calling test carries on after a failed reload.
    ASSERT_NE(The::Gameplay.Get(), nullptr);
    EXPECT_NE(The::Gameplay->InstanceId(), before) << "the scene did not reload";
  }

  // Belongs to the scene that Start loaded. After a reload it has to be read again from
  // Debugger::Instance.
  Debugger* debugger = nullptr;
};

TEST_F(DebuggerSceneTest, TheShippedSceneWiresTheDebuggerToItsGameFlowAndScreen) {
  EXPECT_EQ(debugger->gameplay.Get(), The::Gameplay.Get());
  EXPECT_EQ(debugger->uigameplay.Get(), The::UI->GetPanel<UIGameplay>(UI::Gameplay));
  EXPECT_NE(The::Gameplay->GetComponentInChildren<EditorTools>(), nullptr);
  EXPECT_FALSE(debugger->debugEnabled) << "the shipped game hides the debug panel";
}

// One row of the save action table. `prepare` may be empty; `check` gets the save as it was after
// `prepare` and as it is after `action`.
struct SaveCase {
  const char* name;
  Action action;
  std::function<void(SaveData&)> prepare;
  std::function<void(const SaveData& before, const SaveData& after)> check;
};

// Guns unlocked in value order: the last new one of each category is selected.
void ExpectEveryGunUnlocked(const SaveData& before, const SaveData& after) {
  // Later guns overwrite earlier ones of their category. If 1003 and 1004 were both new in one
  // category, 1004 would remain as the expected selection.
  std::map<Gun::Category, Gun::Type> lastNew;
  for (const Gun::Type type : eng::EnumReflection::Members<Gun::Type>()) {
    // Members valued 1000 or less are passed over here; Pistol, checked after the loop, must even
    // stay locked.
    if (static_cast<int>(type) <= 1000) continue;
    EXPECT_TRUE(after.arsenal.IsUnlocked(type)) << static_cast<int>(type);
    // A gun that was unlocked before must not count, since the selection is expected to follow new
    // guns only.
    if (!before.arsenal.IsUnlocked(type))
      lastNew[The::Resources->GetGunData(type)->category] = type;
  }
  EXPECT_FALSE(after.arsenal.IsUnlocked(Gun::Type::Pistol));
  // Keeps the loop below from passing on an empty or nearly empty map.
  EXPECT_GE(lastNew.size(), 3u);
  // Find gives null for a category without a selection. That case is compared as None, so it is
  // reported as a mismatch instead of being dereferenced.
  for (const auto& [category, type] : lastNew)
    EXPECT_EQ(after.arsenal.selected_guns.Find(category)
                  ? *after.arsenal.selected_guns.Find(category)
                  : Gun::Type::None,
              type);
}

// Each record owns what it owned and every skin but the first of its gun's skins, once each.
void ExpectEverySkinOwned(const SaveData& before, const SaveData& after) {
  int withSkins = 0;
  // The loop reads both lists by the same index, so a difference in length has to stop the check
  // here.
  ASSERT_EQ(after.arsenal.guns.size(), before.arsenal.guns.size());
  for (size_t g = 0; g < after.arsenal.guns.size(); ++g) {
    const GunSave& record = after.arsenal.guns[g];
    // The skins may be null for a gun; its record is then expected to own just what it owned
    // before.
    const SkinsData* skins = The::Resources->GetGunData(record.type)->skins.Get();
    // A set drops duplicates while `owned` below keeps them. With {1} owned and three skins the
    // expected list is {1, 2}, so a record of {1, 1, 2} fails.
    std::set<int> expected(before.arsenal.guns[g].skins.begin(),
                           before.arsenal.guns[g].skins.end());
    for (int i = 1; skins != nullptr && i < static_cast<int>(skins->skins.size()); ++i)
      expected.insert(i);
    // The table gives each record skin 1 beforehand, so a gun needs at least three skins, indices
    // 0 to 2, before the action has one to add.
    if (skins != nullptr && skins->skins.size() > 2) ++withSkins;
    std::vector<int> owned = record.skins;
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(owned, std::vector<int>(expected.begin(), expected.end()))
        << static_cast<int>(record.type);
  }
  // At least one gun must have had a skin to gain, or the comparison above would prove little.
  EXPECT_GT(withSkins, 0);
}

TEST_F(DebuggerSceneTest, EachSaveActionChangesTheSaveAsItSays) {
  const std::vector<SaveCase> cases = {
      {"AddMoney",
       std::mem_fn(&Debugger::AddMoney),
       {},
       [](const SaveData& b, const SaveData& a) { EXPECT_EQ(a.cash, b.cash + 100000); }},
      {"ShowDrone", std::mem_fn(&Debugger::ShowDrone),
       [](SaveData& s) { s.cooldowns.drone_cooldown = 7; },
       [](const SaveData&, const SaveData& a) { EXPECT_EQ(a.cooldowns.drone_cooldown, 0); }},
      {"UnlockGuns", std::mem_fn(&Debugger::UnlockGuns), {}, ExpectEveryGunUnlocked},
      {"UnlockNextGun",
       std::mem_fn(&Debugger::UnlockNextGun),
       {},
       [](const SaveData& b, const SaveData& a) {
         // The first locked gun of the built-in list "1004,2002,1003".
         EXPECT_FALSE(b.arsenal.IsUnlocked(Gun::Type::VSS));
         EXPECT_TRUE(a.arsenal.IsUnlocked(Gun::Type::VSS));
         // One call unlocks one gun, so this one has to stay locked.
         EXPECT_FALSE(a.arsenal.IsUnlocked(Gun::Type::Panzerfaust));
       }},
      {"UnlockNextGun with all unlocked", std::mem_fn(&Debugger::UnlockNextGun),
       [](SaveData& s) {
         for (GunSave& g : s.arsenal.guns)
           g.unlocked = true;
       },
       [](const SaveData& b, const SaveData& a) { EXPECT_EQ(a.arsenal, b.arsenal); }},
      {"UnlockSkins", std::mem_fn(&Debugger::UnlockSkins),
       [](SaveData& s) {
         // Owned skins stay, once each.
         for (GunSave& g : s.arsenal.guns)
           g.skins = {1};
       },
       ExpectEverySkinOwned},
  };
  // A copy by value: the cases change the live save and must not reach the state they are reset
  // to.
  const SaveData start = *Var::save;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Var::save = start;
    // Calling an empty std::function throws, and the rows with {} leave `prepare` empty.
    if (c.prepare) c.prepare(*Var::save);
    // Taken after `prepare`, so that `check` sees the work of the action alone. For ShowDrone the
    // cooldown is 7 here and 0 afterwards.
    const SaveData before = *Var::save;
    c.action(*debugger);
    c.check(before, *Var::save);
  }
}

TEST_F(DebuggerSceneTest, TheTestLevelActionsAskTheNextLoadForAModeAndRange) {
  struct Case {
    const char* name;
    Action action;
    ShootingMode mode;
    SniperShootingRange range;
  };
  // The range of the modes without one stays as the action before left it.
  const std::vector<Case> cases = {
      {"TryToLoadShortSniper", std::mem_fn(&Debugger::TryToLoadShortSniper), ShootingMode::Sniper,
       SniperShootingRange::Short},
      {"TryToLoadAuto", std::mem_fn(&Debugger::TryToLoadAuto), ShootingMode::Automatic,
       SniperShootingRange::Short},
      {"TryToLoadLongSniper", std::mem_fn(&Debugger::TryToLoadLongSniper), ShootingMode::Sniper,
       SniperShootingRange::Medium},
      {"TryToLoadExplosive", std::mem_fn(&Debugger::TryToLoadExplosive), ShootingMode::Explosive,
       SniperShootingRange::Medium},
  };
  // The order of the rows matters, because debugInfo outlives the reloads: Short is set and kept
  // by Auto, then Medium is set and kept by Explosive.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.action(*debugger);
    EXPECT_EQ(World::debugInfo.currentLevel, "test");
    EXPECT_EQ(World::debugInfo.mode, c.mode);
    EXPECT_EQ(World::debugInfo.range, c.range);
    ExpectReload();
    // The reload replaced the scene, so the next action must go to the new debugger.
    debugger = Debugger::Instance.Get();
    ASSERT_NE(debugger, nullptr);
  }
  // The wait ends after 20 frames, so a level that never loads fails the test instead of hanging
  // it. The level loaded here is that of the last row, hence the Explosive mode below.
  for (int i = 0; i < 20 && !The::Gameplay->IsLevelLoaded(); ++i)
    StepFrames(1);
  ASSERT_TRUE(The::Gameplay->IsLevelLoaded());
  EXPECT_EQ(The::Gameplay->GetWorld()->Info().mode, ShootingMode::Explosive);

  debugger->ResetLoad();
  EXPECT_EQ(World::debugInfo.currentLevel, "");
  ExpectReload();
}

TEST_F(DebuggerSceneTest, NextBooksTheLevelAsWonSavesAndReloads) {
  const int level = Var::save->level;
  debugger->Next();
  EXPECT_EQ(Var::save->level, level + 1);
  EXPECT_EQ(Stored().level, level + 1);
  // Compared before any frame is stepped, while The::Gameplay still holds the level that was just
  // won.
  EXPECT_EQ(Var::save->world.completed_levels.back(),
            The::Gameplay->GetWorld()->Info().currentLevel);
  ExpectReload();
}

TEST_F(DebuggerSceneTest, NextWorldCountsTheRestOfTheWorldAsPlayed) {
  Var::save->world.current_world_index = 5;
  Var::save->world.current_level_name = "Level_1_6";
  // The count and the structure are read before NextWorld, which raises the one and moves on from
  // the world of the other.
  const int played = Var::save->world.GetIndex(WorldType::Bakery);
  const auto positions = WorldInfo::GetCurrentWorldStructure().structure.size();
  debugger->NextWorld();
  // Binding a reference to a member of the returned temporary keeps the whole SaveData alive until
  // the end of the test.
  const WorldSave& world = Stored().world;
  EXPECT_EQ(*world.level_index.Find(WorldType::Bakery), played + static_cast<int>(positions));
  EXPECT_EQ(world.current_world, 2);
  EXPECT_EQ(world.current_world_index, 0);
  EXPECT_EQ(world.current_level_name, "");
  ExpectReload();
  // After the reload the live save must lead to the new world too: world number 2 is the gas
  // station here.
  EXPECT_EQ(Var::GetWorldType(), WorldType::Gas_Station);
}

// Stands apart from DebuggerSceneTest because the remote values have to be set before StartGame,
// which that fixture already calls in SetUp.
class DebuggerWorldTest : public test::PlayScene {};

TEST_F(DebuggerWorldTest, NextWorldInAWorldOfFifteenPositionsAddsFifteen) {
  UseRemote({{"worlds_structure",
              R"({"worlds": [{"structure": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]},
                             {"structure": [0,0,0,1]}]})"}});
  StartGame();
  StartLevel();
  Var::save->world.level_index.Set(WorldType::Bakery, 2);
  Debugger::Instance->NextWorld();
  // 2 played before plus the 15 positions of the first world gives 17; the 4 positions of the
  // second world do not count.
  EXPECT_EQ(*Var::save->world.level_index.Find(WorldType::Bakery), 17);
  EXPECT_EQ(Var::save->world.current_world, 2);
  EXPECT_EQ(Var::save->world.current_world_index, 0);
}

TEST_F(DebuggerSceneTest, PreviousRestoresACopyOfTheSnapshotOfTheLevelBefore) {
  GameResources* resources = The::Resources.Get();
  Var::save->level = 5;
  SaveData snapshot = *Var::save;
  snapshot.level = 4;
  snapshot.cash = 1234;
  // Snapshots are looked up by level number: from level 5, Previous takes the one under 4.
  resources->saves.Set(4, snapshot);

  debugger->Previous();
  EXPECT_EQ(Var::save->level, 4);
  EXPECT_EQ(Var::save->cash, 1234);
  EXPECT_EQ(Stored().cash, 1234);
  // Were the live save and the snapshot one object, this write would turn the 1234 checked below
  // into 99.
  Var::save->cash = 99;
  EXPECT_EQ(resources->saves.Find(4)->cash, 1234) << "the snapshot is not the live save";
  ExpectReload();
}

TEST_F(DebuggerSceneTest, PreviousWithoutASnapshotOrFromLevelOneChangesNothing) {
  The::Resources->saves = {};
  Var::save->level = 5;
  const SaveData before = *Var::save;
  debugger->Previous();
  EXPECT_TRUE(log.Contains("Missing previous level data", eng::LogLevel::Error));
  EXPECT_EQ(*Var::save, before);

  log.Clear();
  Var::save->level = 1;
  // With a snapshot stored under 0, a missing one cannot be what stops Previous; level one itself
  // must. Restoring this snapshot would set the level to 5.
  The::Resources->saves.Set(0, before);
  debugger->Previous();
  EXPECT_EQ(Var::save->level, 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
  const Gameplay* flow = The::Gameplay.Get();
  // As many frames as ExpectReload allows a reload, so one that was asked for would have shown by
  // now.
  StepFrames(2);
  EXPECT_EQ(The::Gameplay.Get(), flow) << "no reload";
}

TEST_F(DebuggerSceneTest, AKeptSaveIsACopyBothWays) {
  debugger->OverrideSave();
  EXPECT_TRUE(log.Contains("no save kept", eng::LogLevel::Error));

  Var::save->cash = 10;
  // LoadSave takes the copy of the live save and OverrideSave puts it back, also into the stored
  // save. Each write to the live save that follows must leave the kept 10 alone.
  debugger->LoadSave();
  Var::save->cash = 20;
  ASSERT_TRUE(debugger->save);
  EXPECT_EQ(debugger->save->cash, 10);

  debugger->OverrideSave();
  EXPECT_EQ(Var::save->cash, 10);
  EXPECT_EQ(Stored().cash, 10);
  Var::save->cash = 30;
  EXPECT_EQ(debugger->save->cash, 10);
}

TEST_F(DebuggerSceneTest, TheSceneActionsReachTheirScreensCamerasTimeAndResult) {
  for (const auto& [action, id] : std::vector<std::pair<Action, UI>>{
           {std::mem_fn(&Debugger::ShowChestRoom), UI::ChestRoom},
           {std::mem_fn(&Debugger::ShowGemChestRoom), UI::GemChestRoom},
           {std::mem_fn(&Debugger::ShowInventory), UI::Inventory},
           {std::mem_fn(&Debugger::OpenUpgrades), UI::Upgrades},
           {std::mem_fn(&Debugger::OpenSettings), UI::Settings}}) {
    SCOPED_TRACE(eng::EnumReflection::Name(id));
    // The common base type lets one loop serve panels of different classes.
    UIPanel* panel = The::UI->GetPanel<UIPanel>(id);
    ASSERT_NE(panel, nullptr);
    action(*debugger);
    EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
  }

  debugger->ToDefault();
  EXPECT_EQ(The::Camera->GetCurrentCamType(), Cameras::Default);
  debugger->ToThird();
  EXPECT_EQ(The::Camera->GetCurrentCamType(), Cameras::ThirdPerson);

  debugger->SetTime(0.5f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.5f);

  debugger->ToggleAdAvailability();
  EXPECT_FALSE(debugger->debugAdAvailable);
  // The second toggle shows that the action flips the flag instead of just clearing it.
  debugger->ToggleAdAvailability();
  EXPECT_TRUE(debugger->debugAdAvailable);

  debugger->WinGame();
  EXPECT_EQ(The::Gameplay->Status(), ObjectivesStatus::Win);
}

TEST_F(DebuggerSceneTest, CancelLowersTheScopeThroughTheGameplayScreen) {
  const UIGameplay* screen = debugger->uigameplay.Get();
  ASSERT_NE(screen, nullptr);
  // Cancel is tried only once the screen reports that the game can start, which may take some
  // frames; 60 is the limit.
  for (int i = 0; i < 60 && !screen->CanStartGame(); ++i)
    StepFrames(1);
  ASSERT_TRUE(screen->CanStartGame());
  debugger->Cancel();
  EXPECT_EQ(The::Controls->GetFocus(), Focus::Cancel);
}

TEST_F(DebuggerSceneTest, AddCharactersSpawnsTheTestEnemiesOfTheLevelController) {
  const size_t before = eng::GameObject::FindObjectsOfType<Enemy>().size();
  // Differs from the default of 10, so the action must read the field.
  debugger->charactersToAdd = 4;
  debugger->AddCharacters();
  // No frame is stepped in between: the enemies must exist as soon as the action returns. The
  // level may have enemies of its own, hence the count taken before.
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<Enemy>().size(), before + 4);
  EXPECT_EQ(The::Gameplay->GetComponent<EditorTools>()->peepsToAdd, 4);
}

}  // namespace
