/*
 * Runs World::Load over scripted saves, level lists and structures, then checks which level stands
 * under the root and what mode, range, grid, camera settings, save and log result. MakeWorld
 * builds the loader with its pathfinder and an empty root, and Load turns the two callbacks into
 * an Outcome that is read as soon as the call returns. The save and the lists are shared static
 * state, so table tests begin each case with NewProcess. Remote texts go in before StartGame, and
 * changes to the save or the lists come after it.
 */
#include "world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ObjectCount.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "nav/Pathfinder.h"
#include "player/CameraConfig.h"
#include "player/PlayerCamera.h"
#include "world/City.h"
#include "world/Level.h"

namespace {

using eng::LogLevel;
using L = Level::Type;
using WorldType = WorldInfo::Type;

// A small level: a City of `size` metres in nodes of `node` over a floor.
std::string TestLevel(const std::string& name, const std::string& size = "[4, 4]",
                      const std::string& node = "1") {
  // Size and node are pasted in as JSON text, so a test can pass zero or negative values. The
  // floor box is 1 high and centred at y -0.5, which puts its top at y 0.
  return R"({"name": ")" + name + R"(", "components": [{"type": "Level"}], "children": [
    {"name": "City", "components": [{"type": "City", "mapSize": )" +
         size + R"(, "nodeSize": )" + node + R"(}], "children": [
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [8, 1, 8]}]}]}]})";
}

// A world that is not named gets no entry at all, while a world named with {} gets an entry with
// an empty list. The loader tests use both states.
WorldInfo::Levels Lists(std::vector<std::pair<WorldType, std::vector<std::string>>> lists) {
  WorldInfo::Levels levels;
  for (auto& [world, names] : lists)
    levels[world].list = std::move(names);
  return levels;
}

class WorldTest : public test::GameFixture {
 protected:
  // The gameplay scene's world object: the loader, its grid and the empty level root.
  World* MakeWorld() {
    eng::GameObject* object = eng::GameObject::Create("World");
    auto* pathfinder = object->AddComponent<eng::Pathfinder>();
    // The mask has one bit per layer, so the grid's ground scan looks at layer 8 alone.
    pathfinder->grid.groundMask = 1 << 8;
    pathfinder->grid.scanHeight = 20;
    World* world = object->AddComponent<World>();
    // `editor` is the root that levels are put under. It is a child of the world object, so
    // destroying that object takes the loaded level along.
    world->editor = eng::GameObject::Create("Level", object->GetTransform())->GetTransform();
    return world;
  }

  // Loads and reports what happened.
  struct Outcome {
    bool done = false;
    bool failed = false;
  };
  // Exactly one flag is expected to be set. With neither, the load would have left the game flow
  // waiting.
  Outcome Load(World& world) {
    Outcome outcome;
    world.Load([&outcome] { outcome.done = true; }, [&outcome] { outcome.failed = true; });
    return outcome;
  }

  // Gives an empty name when no level stands, so a comparison fails plainly instead of reading
  // through null.
  static std::string LoadedName(const World& world) {
    const Level* level = world.GetLevel();
    return level != nullptr ? level->GetGameObject()->Name() : "";
  }

  static int LevelsUnderRoot(const World& world) {
    int count = 0;
    for (const eng::Transform* child : world.editor->Children())
      count += child->GetGameObject()->ActiveSelf() ? 1 : 0;
    return count;
  }
};

// The level choice over a scripted save, lists and structure: each case names the level that
// must stand after the load, its information, and what the save must then hold.
TEST_F(WorldTest, ChoosesTheLevelOfTheSavedSlot) {
  // `remote` is installed before the game starts, `script` changes the save or the lists after it,
  // and `check` looks at the save once the load is over.
  struct Case {
    const char* what;
    eng::Json remote;
    std::function<void(SaveData&)> script;
    const char* loaded;
    L type;
    ShootingMode mode;
    // True when the level must come from the fallback draw, which announces itself in the log.
    bool fellBack;
    std::function<void(const SaveData&)> check;
  };
  const eng::Json noRemote = eng::Json::object();
  const Case cases[] = {
      {"a new save plays the first general level", noRemote, [](SaveData&) {}, "Level_1_1",
       L::Normal, ShootingMode::Sniper, false,
       [](const SaveData& s) {
         // The first general level is played by its counter and not remembered by name, while the
         // load does leave a counter for the world in the save.
         EXPECT_EQ(s.world.current_level_name, "");
         EXPECT_NE(s.world.level_index.Find(WorldType::Bakery), nullptr);
       }},
      {"the general list is played in order", noRemote,
       [](SaveData& s) {
         s.level = 2;
         s.world.current_world_index = 1;
         // Counters start at 0, so 1 is the second name in the list.
         s.world.level_index[WorldType::Bakery] = 1;
       },
       "Level_1_2", L::Normal, ShootingMode::Sniper, false, [](const SaveData&) {}},
      {"an exhausted structure moves on to slot 0 of the next world", noRemote,
       [](SaveData& s) {
         // The world has slots 0 to 14, so 15 is one past its end. The load moves the save to
         // world 2, slot 0, and empties the list of levels completed in this world.
         s.world.current_world_index = 15;
         s.world.completed_levels_in_this_world = {"Level_1_1", "Level_1_5"};
       },
       "Level_2_1", L::Normal, ShootingMode::Sniper, false,
       [](const SaveData& s) {
         EXPECT_EQ(s.world.current_world, 2);
         EXPECT_EQ(s.world.current_world_index, 0);
         EXPECT_TRUE(s.world.completed_levels_in_this_world.empty());
       }},
      {"past the last world the number cycles to 1 and the last structure stays", noRemote,
       [](SaveData& s) {
         // The lists and the structure treat world 4 differently: its number cycles to 1, so the
         // Bakery lists are used, while the structure stays with the third world, where index 4 is
         // automatic.
         s.world.current_world = 4;
         s.world.current_world_index = 4;  // world 3's first automatic slot
         s.world.automatic_index[WorldType::Bakery] = 1;
       },
       "Level_1_100", L::Automatic, ShootingMode::Automatic, false, [](const SaveData&) {}},
      {"a boss counter past its list wraps around and the mode waits for the spot", noRemote,
       [](SaveData& s) {
         s.world.current_world_index = 14;
         // The boss list has three names, so counter 4 wraps to 4 - 3 = 1, the second one.
         s.world.boss_index[WorldType::Bakery] = 4;
       },
       "Boss_1_1", L::Boss, ShootingMode{}, false, [](const SaveData&) {}},
      {"a negative counter from a save wraps from the end", noRemote,
       [](SaveData& s) {
         s.world.current_world_index = 14;
         // Wraps to the last of the three names, index 2, instead of reading in front of the list.
         s.world.boss_index[WorldType::Bakery] = -1;
       },
       "Boss_1_3", L::Boss, ShootingMode{}, false, [](const SaveData&) {}},
      {"an explosive slot without explosive lists falls back with mode 0",
       {{"worlds_structure", R"({"worlds": [{"structure": [3]}]})"}},
       [](SaveData& s) { s.world.current_world_index = 0; },
       "Level_1_1",
       L::Normal,
       ShootingMode{},
       true,
       [](const SaveData&) {}},
      {"a remembered general level is played again", noRemote,
       [](SaveData& s) {
         s.world.current_world_index = 3;
         // The general list has 14 names, so counter 14 is just past its end. From there on a
         // remembered name decides, and without one the new levels come next.
         s.world.level_index[WorldType::Bakery] = 14;
         s.world.current_level_name = "Level_1_2";
       },
       "Level_1_2", L::Normal, ShootingMode::Sniper, false,
       [](const SaveData& s) { EXPECT_EQ(s.world.current_level_name, "Level_1_2"); }},
      {"past the general list the first unplayed new level is played, not remembered", noRemote,
       [](SaveData& s) {
         s.world.current_world_index = 3;
         s.world.level_index[WorldType::Bakery] = 14;
         // Level_1_10 comes first among the new levels and is already completed, so Level_1_100 is
         // the first one left.
         s.world.completed_levels = {"Level_1_10"};
       },
       "Level_1_100", L::Normal, ShootingMode::Sniper, false,
       [](const SaveData& s) {
         EXPECT_EQ(s.world.current_level_name, "");
         // The played new level joined the general list for the process.
         EXPECT_EQ(WorldInfo::general->Find(WorldType::Bakery)->list.back(), "Level_1_10");
       }},
      {"every new level played: the draw takes from the full general list and remembers it",
       noRemote,
       [](SaveData& s) {
         // With no new level left unplayed, the load has to draw from the general list, which the
         // played new levels join.
         s.world.current_world_index = 3;
         s.world.level_index[WorldType::Bakery] = 14;
         s.world.completed_levels = WorldInfo::newLevels->Find(WorldType::Bakery)->list;
         // Everything but one new level was played in this world already.
         s.world.completed_levels_in_this_world = WorldInfo::general->Find(WorldType::Bakery)->list;
         // The general list copied above does not hold the new levels yet, as they join it during
         // the load. They are added here by hand, all but one, which leaves the draw a single
         // possible result.
         for (const std::string& level : s.world.completed_levels)
           if (level != "Level_1_507") s.world.completed_levels_in_this_world.push_back(level);
       },
       "Level_1_507", L::Normal, ShootingMode::Sniper, false,
       [](const SaveData& s) { EXPECT_EQ(s.world.current_level_name, "Level_1_507"); }},
      {"every general level played in this world: the fallback plays one, unremembered", noRemote,
       [](SaveData& s) {
         s.world.current_world_index = 3;
         s.world.level_index[WorldType::Bakery] = 14;
         // Leaves no new level to play. The general list is cut to Level_1_1 further down, and the
         // draw passes over that name, so only the fallback can give a level.
         WorldInfo::newLevels = Lists({{WorldType::Bakery, {}}});
       },
       "Level_1_1", L::Normal, ShootingMode::Sniper, true,
       [](const SaveData& s) { EXPECT_EQ(s.world.current_level_name, ""); }},
  };
  // The folder follows from the name: Level_2_1 lies in World_2, while bosses lie one folder
  // deeper, as Boss_1_3 does in World_1/Boss_1.
  WriteContent("Levels/World_2/Level_2_1", TestLevel("Level_2_1"));
  WriteContent("Levels/World_1/Level_1_100", TestLevel("Level_1_100"));
  WriteContent("Levels/World_1/Level_1_507", TestLevel("Level_1_507"));
  WriteContent("Levels/World_1/Boss_1/Boss_1_1", TestLevel("Boss_1_1"));
  WriteContent("Levels/World_1/Boss_1/Boss_1_3", TestLevel("Boss_1_3"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    // Must come before StartGame, which reads the texts; an empty object leaves the built-in ones
    // in use.
    if (!c.remote.empty()) UseRemote(c.remote);
    StartGame();
    // Runs after StartGame, because scripts change the new save and some of them read the lists
    // that are filled by then.
    c.script(*Var::save);
    // A fallback draws from the general list: one level keeps the draw certain.
    if (c.fellBack && std::string(c.loaded) == "Level_1_1")
      WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_1"}}});
    log.Clear();
    World* world = MakeWorld();
    const Outcome outcome = Load(*world);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(LoadedName(*world), c.loaded);
    EXPECT_EQ(world->Info().currentLevel, c.loaded);
    EXPECT_EQ(world->Info().type, c.type);
    EXPECT_EQ(world->Info().mode, c.mode);
    // All cases are on early levels, before Medium spots come into play.
    EXPECT_EQ(world->Info().range, SniperShootingRange::Short);
    EXPECT_EQ(log.Contains("Fallback level", LogLevel::Info), c.fellBack);
    // A level that was tried and refused must not stay active beside the one that replaced it.
    EXPECT_EQ(LevelsUnderRoot(*world), 1);
    c.check(*Var::save);
  }
}

// A level is built once per play, so the cache does not keep it: playing level after level,
// again or new, leaves as many objects alive each time.
TEST_F(WorldTest, PlayedLevelsAreNotKeptInTheCache) {
  // Level_1_2 comes twice, so the test covers a level played again as well as new ones.
  const std::string names[] = {"Level_1_2", "Level_1_9", "Level_1_2", "Level_1_13"};
  for (const std::string& name : names)
    WriteContent("Levels/World_1/" + name, TestLevel(name));
  StartGame();
  SaveData& save = *Var::save;
  // The baselines are taken after the first round, since that round may load shared assets that
  // rightly stay. Later rounds must not add to them.
  std::optional<size_t> cached;
  std::optional<size_t> alive;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Slot 3 is a normal one and counter 14 is past the general list, so the remembered name
    // decides which level each round plays.
    save.world.current_world_index = 3;
    save.world.level_index[WorldType::Bakery] = 14;
    save.world.current_level_name = name;
    World* world = MakeWorld();
    ASSERT_TRUE(Load(*world).done);
    EXPECT_EQ(LoadedName(*world), name);
    eng::Destroy(world->GetGameObject());
    // Destroyed objects go at the end of the frame, so one frame has to pass before anything is
    // counted.
    StepFrames(1);
    if (!cached) cached = eng::Resources::CachedAssetCount();
    if (!alive) alive = eng::LiveObjectCount();
    EXPECT_EQ(eng::Resources::CachedAssetCount(), *cached);
    EXPECT_EQ(eng::LiveObjectCount(), *alive);
  }
}

// The general list is used up and new levels are on cooldown, so the load draws from the three
// general names. Level_1_1 and Level_1_2 are passed over, which leaves Level_1_9 as the only
// possible pick and makes a random draw testable.
TEST_F(WorldTest, TheDrawSkipsTheFirstLevelsAndPlaysItsPickUntilItIsWon) {
  StartGame();
  SaveData& save = *Var::save;
  save.world.current_world_index = 3;
  save.world.level_index[WorldType::Bakery] = 14;
  save.cooldowns.new_level_cooldown = 2;
  WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_1", "Level_1_9", "Level_1_2"}}});
  WriteContent("Levels/World_1/Level_1_9", TestLevel("Level_1_9"));
  World* world = MakeWorld();
  ASSERT_TRUE(Load(*world).done);
  EXPECT_EQ(LoadedName(*world), "Level_1_9");
  // The pick is stored in the save, so loading again before a win gives the same level.
  EXPECT_EQ(save.world.current_level_name, "Level_1_9");
  // The two names passed over are entered as completed in this world. The pick is not, as it has
  // not been won.
  EXPECT_EQ(save.world.completed_levels_in_this_world,
            (std::vector<std::string>{"Level_1_1", "Level_1_2"}));
}

// Names from the remote lists and the save go into a resource path: anything but a plain name
// is refused and the fallback plays.
TEST_F(WorldTest, HostileLevelNamesGoToTheFallback) {
  const char* names[] = {"../Scenes/Loading", "Level_1_1/../../x", "", "Level 1", "Level_1_1.json",
                         "/etc/passwd",       "Level_1_1\\x"};
  // A name can reach the loader from the save or from a remote list, and both ways must refuse it.
  for (const bool saved : {false, true}) {
    for (const char* name : names) {
      // An empty remembered name means none is remembered.
      if (saved && *name == '\0') continue;
      SCOPED_TRACE(std::string(saved ? "saved " : "remote ") + name);
      NewProcess();
      StartGame();
      // With a single plain name to fall back on, the level that must stand is certain.
      WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_2"}}});
      if (saved) {
        Var::save->world.current_world_index = 3;
        // Counter 1 is past the one-name list, which is what makes the loader turn to the
        // remembered name.
        Var::save->world.level_index[WorldType::Bakery] = 1;
        Var::save->world.current_level_name = name;
      } else {
        // Slot 14 is the boss slot, and its list holds nothing but the name under test, so any
        // counter leads to it.
        Var::save->world.current_world_index = 14;
        WorldInfo::bosses = Lists({{WorldType::Bakery, {name}}});
      }
      World* world = MakeWorld();
      log.Clear();
      EXPECT_TRUE(Load(*world).done);
      EXPECT_TRUE(log.Contains("didn't find level!", LogLevel::Info));
      EXPECT_EQ(LoadedName(*world), "Level_1_2");
    }
  }
  // The name check itself: a slash is refused even after a valid beginning, while names of bosses
  // pass.
  EXPECT_FALSE(World::IsLevelName("Level_1_1/x"));
  EXPECT_TRUE(World::IsLevelName("Boss_3_2"));
}

// Every way the loader can be left without a level ends the load with a failure the game flow
// hears, instead of waiting for ever.
TEST_F(WorldTest, TheLoaderEndsWhenNoLevelCanStand) {
  struct Case {
    const char* what;
    std::function<void(World&)> script;
    const char* logged;
  };
  // The cases stop at different stages: no level can be loaded, no name is left to fall back on,
  // the root holds something else, or a level stands but gives no city to size the grid from. Each
  // must be told apart by its message.
  const Case cases[] = {
      {"the fallback level is missing too",
       [](World&) {
         // Neither name has a resource: the remembered Level_9_9 fails first and then the
         // fallback's Level_1_77, so nothing is left to try.
         Var::save->world.current_level_name = "Level_9_9";
         Var::save->world.current_world_index = 3;
         Var::save->world.level_index[WorldType::Bakery] = 20;
         WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_77"}}});
       },
       "no level could be instantiated"},
      {"the general list is unset", [](World&) { WorldInfo::general.reset(); },
       "no level could be instantiated"},
      {"the general list is empty",
       [](World&) {
         // An empty list gets a message of its own, unlike the unset one above.
         WorldInfo::general = Lists({{WorldType::Bakery, {}}});
       },
       "No general levels for world 1 to fall back on"},
      {"something that is not a level under the root",
       [](World& w) { eng::GameObject::Create("Props", w.editor.Get()); },
       "\"Props\" under the level root has no Level"},
      {"a level without a city",
       [this](World&) {
         WriteContent("Levels/World_1/Level_1_3",
                      R"({"name": "Level_1_3", "components": [{"type": "Level"}]})");
         // A new save plays the first general name, so the level without a city is loaded directly
         // and not through the fallback.
         WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_3"}}});
       },
       "has no City"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    StartGame();
    World* world = MakeWorld();
    // Runs after MakeWorld, because one script puts an object under the level root.
    c.script(*world);
    log.Clear();
    const Outcome outcome = Load(*world);
    EXPECT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(world->HasFailed());
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    StepFrames(2);
    EXPECT_FALSE(outcome.done);
  }
}

// A resource without Level on its root is taken out before the fallback's level arrives.
TEST_F(WorldTest, AResourceWithoutLevelIsDestroyedBeforeTheFallback) {
  // The resource exists and loads, so the refusal comes from the object that was built and not
  // from a missing file. A new save at slot 14 asks for this boss first.
  WriteContent("Levels/World_1/Boss_1/Boss_1_2", R"({"name": "Boss_1_2"})");
  StartGame();
  WorldInfo::general = Lists({{WorldType::Bakery, {"Level_1_2"}}});
  Var::save->world.current_world_index = 14;
  World* world = MakeWorld();
  log.Clear();
  ASSERT_TRUE(Load(*world).done);
  EXPECT_TRUE(log.Contains("has no Level on its root", LogLevel::Warning));
  EXPECT_EQ(LoadedName(*world), "Level_1_2");
  // Checked before a frame passes: the refused object must already be off the root, or it could be
  // taken for the level.
  EXPECT_EQ(world->editor->ChildCount(), 1);
  // Its destruction is complete only after a frame, so the search by name has to wait for one.
  StepFrames(1);
  EXPECT_EQ(eng::GameObject::Find("Boss_1_2"), nullptr);
}

TEST_F(WorldTest, ALevelPlacedUnderTheRootIsPlayedAndGetsItsGrid) {
  StartGame();
  World* world = MakeWorld();
  const eng::Template* level = eng::Resources::Load<eng::Template>("Levels/World_1/Level_1_2");
  ASSERT_NE(level, nullptr);
  // The level is put under the root before Load, which then plays it and chooses none from the
  // save.
  eng::Instantiate(*level, world->editor.Get());
  Var::save->world.current_world_index = 5;
  ASSERT_TRUE(Load(*world).done);
  EXPECT_EQ(LoadedName(*world), "Level_1_2");
  // No name was chosen, so the information keeps an empty one although a level stands.
  EXPECT_EQ(world->Info().currentLevel, "");
  const eng::GridGraph& grid = world->GetComponent<eng::Pathfinder>()->Graph();
  EXPECT_EQ(grid.Width(), 176);
  EXPECT_EQ(grid.Depth(), 144);
  EXPECT_EQ(grid.Settings().center, eng::Vector3(0, 0.1f, 2));
}

// The grid's dimensions are floor(mapSize / nodeSize); a level with a node size that is not
// positive, or a negative map size, gets one node there instead of a division by zero or a
// negative grid.
TEST_F(WorldTest, TheGridIsSizedFromTheCity) {
  struct Case {
    const char* size;
    const char* node;
    int width;
    int depth;
    bool warned;
  };
  // 10 / 3 gives 3 nodes and 6 / 3 gives 2. A node of 20 gives 0, which is raised to 1 without a
  // warning, since the settings themselves are valid. For -10 by 6 at 0.5 only the negative side
  // becomes 1; the other is still 6 / 0.5 = 12.
  const Case cases[] = {
      {"[10, 6]", "0.25", 40, 24, false}, {"[10, 6]", "3", 3, 2, false},
      {"[10, 6]", "20", 1, 1, false},     {"[10, 6]", "0", 1, 1, true},
      {"[10, 6]", "-1", 1, 1, true},      {"[-10, 6]", "0.5", 1, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " by " + c.node);
    NewProcess();
    // A new save plays Level_1_1, so rewriting this one resource decides which city the grid is
    // sized from.
    WriteContent("Levels/World_1/Level_1_1", TestLevel("Level_1_1", c.size, c.node));
    StartGame();
    World* world = MakeWorld();
    log.Clear();
    ASSERT_TRUE(Load(*world).done);
    const eng::GridGraph& grid = world->GetComponent<eng::Pathfinder>()->Graph();
    EXPECT_EQ(grid.Width(), c.width);
    EXPECT_EQ(grid.Depth(), c.depth);
    // A bad node size and a negative map size have different warnings, and either one counts.
    EXPECT_EQ(log.Contains("the grid is one node", LogLevel::Warning) ||
                  log.Contains("is negative", LogLevel::Warning),
              c.warned);
    EXPECT_TRUE(log.Contains("Grid of", LogLevel::Info));
  }
}

// Medium spots only for levels marked Medium, from the variation level on, without cooldown.
TEST_F(WorldTest, TheRangeRule) {
  // `slot` picks the kind of level through the structure and `counter` the name within the general
  // list, so counter 4 is Level_1_5.
  struct Case {
    int level;
    int cooldown;
    int slot;
    int counter;
    const char* name;
    SniperShootingRange range;
  };
  // The first row meets every condition, and each other row breaks one: a level too early by one,
  // a cooldown still running, a level not marked Medium, and a boss slot. Each alone must bring
  // the range back to Short.
  const Case cases[] = {
      {46, 0, 0, 4, "Level_1_5", SniperShootingRange::Medium},
      {45, 0, 0, 4, "Level_1_5", SniperShootingRange::Short},
      {46, 1, 0, 4, "Level_1_5", SniperShootingRange::Short},
      {46, 0, 0, 3, "Level_1_4", SniperShootingRange::Short},
      {46, 0, 14, 0, "Boss_1_2", SniperShootingRange::Short},
  };
  WriteContent("Levels/World_1/Level_1_5", TestLevel("Level_1_5"));
  WriteContent("Levels/World_1/Level_1_4", TestLevel("Level_1_4"));
  WriteContent("Levels/World_1/Boss_1/Boss_1_2", TestLevel("Boss_1_2"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
    NewProcess();
    StartGame();
    SaveData& save = *Var::save;
    save.level = c.level;
    save.cooldowns.sniper_variation_cooldown = c.cooldown;
    save.world.current_world_index = c.slot;
    save.world.level_index[WorldType::Bakery] = c.counter;
    World* world = MakeWorld();
    ASSERT_TRUE(Load(*world).done);
    EXPECT_EQ(world->Info().currentLevel, c.name);
    EXPECT_EQ(world->Info().range, c.range);
  }
}

// The controls read the spot's camera settings through the world; a drone or explosive level
// widens the vertical range at both ends, in the spot's record, on every call.
TEST_F(WorldTest, TheCameraSettingsOfTheSpot) {
  StartGame();
  World* world = MakeWorld();
  // Before a load there is no spot to read settings from, so callers must be ready for null.
  EXPECT_EQ(world->GetConfig(), nullptr);
  ASSERT_TRUE(Load(*world).done);
  const std::shared_ptr<CameraConfig> config = world->GetConfig();
  ASSERT_NE(config, nullptr);
  // Level_1_1's spot: a pan of 50 degrees at aspect 1.6 around a rest pitch of 10.
  EXPECT_NEAR(config->min.x, -40, 1e-4f);
  // Half of 50 * 1.6 = 80 degrees to each side.
  EXPECT_NEAR(config->max.x, 40, 1e-4f);
  // Vertically the aspect plays no part: 10 - 25 = -15 here and 10 + 25 = 35 below.
  EXPECT_NEAR(config->min.y, -15, 1e-3f);
  EXPECT_NEAR(config->max.y, 35, 1e-3f);
  // Asking again returns the same record, and on a sniper level its range stays as it was.
  EXPECT_EQ(world->GetConfig(), config);
  EXPECT_NEAR(config->min.y, -15, 1e-3f);

  NewProcess();
  // One world with a single explosive slot, whose list names Level_1_1 again, so the widened range
  // can be compared with the numbers above.
  UseRemote({{"worlds_structure", R"({"worlds": [{"structure": [3]}]})"},
             {"levels_explosive", R"({"m_keys": [1], "m_values": [{"list": ["Level_1_1"]}]})"}});
  StartGame();
  world = MakeWorld();
  ASSERT_TRUE(Load(*world).done);
  EXPECT_EQ(world->Info().mode, ShootingMode::Explosive);
  const std::shared_ptr<CameraConfig> widened = world->GetConfig();
  // One call has moved each end by 15: -15 to -30 and 35 to 50.
  EXPECT_NEAR(widened->min.y, -30, 1e-3f);
  EXPECT_NEAR(widened->max.y, 50, 1e-3f);
  // The result is dropped because only the side effect matters: the shared record is widened once
  // more, from -30 to -45, and `widened` sees it.
  world->GetConfig();
  EXPECT_NEAR(widened->min.y, -45, 1e-3f);
}

}  // namespace
