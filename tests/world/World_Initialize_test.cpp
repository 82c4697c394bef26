// The population of a loaded level: the player-spot choice by mode and range and the extras
// placed on the level's enemies under the saved cooldowns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameResources.h"
#include "core/Var.h"
#include "core/save/Cooldowns.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "player/Player.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/PlayerSpot.h"
#include "world/SpotScene.h"
#include "world/World.h"

namespace {

using eng::LogLevel;
constexpr auto S = ShootingMode::Sniper;
constexpr auto A = ShootingMode::Automatic;
constexpr auto X = ShootingMode::Explosive;
constexpr auto Short = SniperShootingRange::Short;
constexpr auto Medium = SniperShootingRange::Medium;

// Modes are bit flags, so a spot that serves several is their OR, a value that need not have an
// enumerator of its own. An empty list gives 0, which names no mode.
ShootingMode Modes(std::initializer_list<ShootingMode> modes) {
  int32_t value = 0;
  for (ShootingMode mode : modes)
    value |= static_cast<int32_t>(mode);
  return static_cast<ShootingMode>(value);
}

// One player spot of a test level. Its place in the vector is its order in the level and the
// number in its name, PlayerSpot_<n>, which the case tables use to say which spot is chosen.
struct PlayerSpotDef {
  ShootingMode mode;
  SniperShootingRange range;
  // Spots of one group share a parent; groups follow each other in the level.
  int group;
};

// The player spots, each in its group object "Group_<n>".
std::string PlayerSpots(const std::vector<PlayerSpotDef>& spots) {
  std::string text;
  for (size_t i = 0; i < spots.size(); ++i) {
    const PlayerSpotDef& spot = spots[i];
    // A group opens where its number differs from the spot before and closes where it differs from
    // the spot after. For groups 0, 0, 1 the first spot opens, the second closes, and the third
    // does both. Spots of one group must be neighbours in the vector, or a second object with the
    // same name would open.
    const bool opens = i == 0 || spots[i - 1].group != spot.group;
    const bool closes = i + 1 == spots.size() || spots[i + 1].group != spot.group;
    if (opens) {
      // Separates this group from the one before. The first group gets no comma, since the result
      // is pasted into a list of children.
      if (!text.empty()) text += ", ";
      text += R"({"name": "Group_)" + std::to_string(spot.group) + R"(", "children": [)";
    } else {
      text += ", ";
    }
    // Mode and range are written as numbers, so combined flags pass through the text unchanged.
    text += R"({"name": "PlayerSpot_)" + std::to_string(i) +
            R"(", "components": [{"type": "PlayerSpot", "mode": )" +
            std::to_string(static_cast<int>(spot.mode)) + R"(, "range": )" +
            std::to_string(static_cast<int>(spot.range)) + "}]}";
    if (closes) text += "]}";
  }
  return text;
}

class WorldInitializeTest : public test::SpotScene {};

// The level's mode and range (given as the debug override, as the level slot gives them) against
// the level's player spots: which spot gets the player, the mode and range the level is then
// played with, and which spot groups stay on.
TEST_F(WorldInitializeTest, ChoosesThePlayerSpotByModeAndRange) {
  // `mode` and `range` are what the level asks for; `chosen`, `modes` and `playedRange` are what
  // must come out. They differ when the first spot supplies the mode or range, and `modes` has
  // several entries where one is drawn at random.
  struct Case {
    const char* what;
    ShootingMode mode;
    SniperShootingRange range;
    std::vector<PlayerSpotDef> spots;
    size_t chosen;
    // The level's mode afterwards is one of these.
    std::vector<ShootingMode> modes;
    SniperShootingRange playedRange;
    std::vector<bool> groupsOn;
    // Set when no spot matches and the first one is used, which must also show in the log.
    bool noFit;
  };
  // Mode 0, as a boss slot leaves it: the level has no mode until a spot supplies one.
  const ShootingMode none{};
  // Spots are tried in level order and the first fit wins: in the third case both spots serve
  // Medium and index 0 is taken. In the first boss case the spot is matched on Short, which gives
  // index 1, while the level ends up with Sniper and Medium from spot 0. The mode played therefore
  // need not be one that the chosen spot serves.
  const Case cases[] = {
      {"a short sniper level takes the short spot",
       S,
       Short,
       {{S, Short, 0}, {S, Medium, 1}},
       0,
       {S},
       Short,
       {true, false},
       false},
      {"a medium sniper level takes the medium spot",
       S,
       Medium,
       {{S, Short, 0}, {S, Medium, 1}},
       1,
       {S},
       Medium,
       {false, true},
       false},
      {"a spot of several ranges serves each",
       S,
       Medium,
       {{S, static_cast<SniperShootingRange>(6), 0}, {S, Medium, 1}},
       0,
       {S},
       Medium,
       {true, false},
       false},
      {"an automatic level skips the range test",
       A,
       Short,
       {{S, Short, 0}, {A, Medium, 1}},
       1,
       {A},
       Short,
       {false, true},
       false},
      {"an explosive level takes a spot that serves explosives among others",
       X,
       Medium,
       {{S, Short, 0}, {Modes({S, X}), Short, 1}},
       1,
       {X},
       Medium,
       {false, true},
       false},
      {"a boss level takes its mode and range from the first spot, even when another is chosen",
       none,
       Short,
       {{S, Medium, 0}, {A, Short, 1}},
       1,
       {S},
       Medium,
       {false, true},
       false},
      {"a boss level whose first spot serves no sniper draws one of the spot's modes",
       none,
       Short,
       {{Modes({A, X}), Short, 0}},
       0,
       {A, X},
       Short,
       {true},
       false},
      {"a spot that names no mode gives a boss level the sniper",
       none,
       Short,
       {{none, Short, 0}},
       0,
       {S},
       Short,
       {true},
       false},
      {"no fitting spot: the first spot is played, with its mode and range",
       S,
       Medium,
       {{A, Short, 0}, {S, Short, 1}},
       0,
       {A},
       Short,
       {true, false},
       true},
      {"a group holding the chosen spot stays on though another of its spots is not chosen",
       S,
       Medium,
       {{S, Short, 0}, {S, Medium, 0}, {S, Short, 1}},
       1,
       {S},
       Medium,
       {true, false},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new process, since the checks below search all living objects and expect
    // exactly one player.
    NewProcess();
    StartGame();
    // The type stays Normal even in the boss cases; mode 0 alone makes the choice behave as on a
    // boss level. The override has to be in place before Initialize picks the spot.
    World::debugInfo = {"Debug", Level::Type::Normal, c.mode, c.range, false};
    World* world = PlaceLevel(LevelWith(PlayerSpots(c.spots)));
    log.Clear();
    ASSERT_TRUE(world->Initialize(nullptr));

    // Initialize has already switched the other spots off, so the search must include inactive
    // objects to return them all in level order.
    const std::vector<PlayerSpot*> spots =
        world->GetLevel()->GetComponentsInChildren<PlayerSpot>(true);
    ASSERT_EQ(spots.size(), c.spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
      // The player is placed as a child of its spot, so this child marks the chosen one.
      EXPECT_EQ(spots[i]->GetTransform()->Find("player") != nullptr, i == c.chosen) << i;
      // Only the chosen spot, with its camera, stays in the level.
      EXPECT_EQ(spots[i]->GetGameObject()->ActiveInHierarchy(), i == c.chosen) << i;
    }
    const World::LevelInfo info = world->Info();
    EXPECT_NE(std::find(c.modes.begin(), c.modes.end(), info.mode), c.modes.end())
        << static_cast<int>(info.mode);
    EXPECT_EQ(info.range, c.playedRange);
    const std::vector<Player*> players = eng::GameObject::FindObjectsOfType<Player>();
    ASSERT_EQ(players.size(), 1u);
    // The player must be given the mode the level ended up with, which matters most where it came
    // from the first spot or a draw.
    EXPECT_EQ(players[0]->Mode(), info.mode);
    for (size_t g = 0; g < c.groupsOn.size(); ++g) {
      const eng::Transform* group =
          world->GetLevel()->GetTransform()->Find("Group_" + std::to_string(g));
      ASSERT_NE(group, nullptr);
      // ActiveSelf looks at the group's own switch: a group without the chosen spot is turned off
      // itself, not just its spots.
      EXPECT_EQ(group->GetGameObject()->ActiveSelf(), c.groupsOn[g]) << "group " << g;
    }
    // Both lines must appear together or not at all. The warning can name PlayerSpot_0 outright,
    // because the fallback takes the first spot.
    EXPECT_EQ(log.Contains("NO FITTING SPOT WAS FOUND: looking for ", LogLevel::Error), c.noFit);
    EXPECT_EQ(
        log.Contains("the player takes the first player spot, PlayerSpot_0", LogLevel::Warning),
        c.noFit);
  }
}

// A level without a player spot cannot be played: it fails as a load does and nobody is placed.
TEST_F(WorldInitializeTest, ALevelWithoutPlayerSpotFailsAndPlacesNobody) {
  // The level does have a pedestrian spot, so an Initialize that placed people before it looked
  // for the player spot would leave an Actor behind and fail the check below.
  World* world =
      PlaceLevel(LevelWith(R"({"name": "Spot", "components": [{"type": "PedestrianSpot"}]})"));
  // Placing the level has to succeed, so that the single failure counted below can only come from
  // Initialize.
  ASSERT_EQ(failures, 0);
  log.Clear();
  EXPECT_FALSE(world->Initialize(nullptr));
  EXPECT_TRUE(log.Contains("Missing player spot!", LogLevel::Error));
  EXPECT_TRUE(
      log.Contains("Level load failed: level \"Spots\" has no player spot", LogLevel::Error));
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(world->HasFailed());
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<Actor>().empty());
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<Player>().empty());
}

// An enemy spot with the gun, its left hand full when `handFull` (a worn hand accessory).
std::string EnemySpot(int index, Gun::Type gun, bool handFull) {
  // Spots stand 2 apart along x, index 0 at -3 and index 1 at -1, so a drone's position tells
  // whose spot it was placed at.
  std::string text = R"({"name": "EnemySpot_)" + std::to_string(index) + R"(", "position": [)" +
                     std::to_string(index * 2 - 3) +
                     R"(, 0, 2], "components": [{"type": "EnemySpot", "gun": )" +
                     std::to_string(static_cast<int>(gun)) + "}";
  // The designer is a second entry in the same components array, which is why that array is closed
  // only in the return.
  if (handFull)
    text += R"(, {"type": "EnemyDesigner", "design": {"accessories": [{"bone": 1, "index": 0}]}})";
  return text + "]}";
}

// Objects of the test's extras, by name.
int Count(const std::string& name) {
  const std::vector<eng::GameObject*> all = eng::GameObject::AllObjects();
  return static_cast<int>(std::count_if(
      all.begin(), all.end(), [&name](const eng::GameObject* o) { return o->Name() == name; }));
}

// The extras over the saved level and cooldowns: what is placed, and the cooldowns afterwards.
TEST_F(WorldInitializeTest, PlacesKeysPhonesAndDronesAsTheCooldownsAllow) {
  // This local type hides the game's Enemy inside the test, so the game's class is written ::Enemy
  // further down.
  struct Enemy {
    Gun::Type gun;
    bool handFull;
  };
  // `before` is written to the save ahead of Initialize and `after` is expected in it afterwards.
  // A cooldown of -1 means it was not set yet.
  struct Case {
    const char* what;
    int level;
    Cooldowns before;
    ShootingMode mode;
    std::vector<Enemy> enemies;
    int keys, phones, drones;
    Cooldowns after;
  };
  // The arguments come in the order key, phone, drone.
  const auto cooldowns = [](int key, int phone, int drone) {
    Cooldowns c;
    c.key_spawn_cooldown = key;
    c.phone_cooldown = phone;
    c.drone_cooldown = drone;
    return c;
  };
  // A pistol enemy can take any extra, a sniper cannot have a drone, and a busy one has no room
  // for a key or phone.
  const Enemy pistol{Gun::Type::Pistol, false};
  const Enemy sniper{Gun::Type::Sniper, false};
  const Enemy busy{Gun::Type::Pistol, true};
  // An unset cooldown first gets a starting value and nothing is placed on that load: phone -1
  // becomes 5 on level 104 and 0 on level 1. An extra appears only at cooldown 0, on a late enough
  // level and with a suitable enemy, and placing it leaves the cooldown at 0. Extras that a case
  // is not about are held back by a positive cooldown, as with key 1 and drone 2 on level 104.
  const Case cases[] = {
      {"a new save on level 1 gets phone and drone cooldowns 0 and no extra",
       1,
       cooldowns(0, -1, -1),
       S,
       {pistol, pistol},
       0,
       0,
       0,
       cooldowns(0, 0, 0)},
      {"from the key level a key goes to one enemy",
       5,
       cooldowns(0, 0, 0),
       S,
       {pistol, pistol},
       1,
       0,
       0,
       cooldowns(0, 0, 0)},
      {"a key cooldown holds the key back",
       5,
       cooldowns(2, 0, 0),
       S,
       {pistol},
       0,
       0,
       0,
       cooldowns(2, 0, 0)},
      {"no enemy with a free left hand: no key, the key cooldown stays 0",
       5,
       cooldowns(0, 0, 0),
       S,
       {busy, busy},
       0,
       0,
       0,
       cooldowns(0, 0, 0)},
      {"level 104 with the phone cooldown unset gets 5 and no phone",
       104,
       cooldowns(1, -1, 2),
       S,
       {pistol},
       0,
       0,
       0,
       cooldowns(1, 5, 2)},
      {"level 104 with the phone cooldown 0 gets a phone",
       104,
       cooldowns(1, 0, 2),
       S,
       {pistol},
       0,
       1,
       0,
       cooldowns(1, 0, 2)},
      {"the key goes first, so one enemy cannot take the phone too",
       104,
       cooldowns(0, 0, 2),
       S,
       {pistol},
       1,
       0,
       0,
       cooldowns(0, 0, 2)},
      {"two enemies take a key and a phone",
       104,
       cooldowns(0, 0, 2),
       S,
       {pistol, pistol},
       1,
       1,
       0,
       cooldowns(0, 0, 2)},
      {"the drone level with the drone cooldown unset gets 3 and no drone",
       29,
       cooldowns(1, 0, -1),
       S,
       {pistol},
       0,
       0,
       0,
       cooldowns(1, 0, 3)},
      {"a drone follows an enemy without a sniper rifle",
       29,
       cooldowns(1, 0, 0),
       S,
       {sniper, pistol},
       0,
       0,
       1,
       cooldowns(1, 0, 0)},
      {"every enemy with a sniper rifle: no drone, the drone cooldown stays 0",
       29,
       cooldowns(1, 0, 0),
       S,
       {sniper, sniper},
       0,
       0,
       0,
       cooldowns(1, 0, 0)},
      {"an automatic level holds no drone and an unset drone cooldown becomes 0",
       40,
       cooldowns(1, 0, -1),
       A,
       {pistol},
       0,
       0,
       0,
       cooldowns(1, 0, 0)},
  };
  WriteContent("Prefabs/Test/Key", R"({"name": "TestKey"})");
  WriteContent("Prefabs/Test/Phone", R"({"name": "TestPhone"})");
  WriteContent("Prefabs/Test/Drone", R"({"name": "TestDrone"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    GameResources* resources = StartGame();
    // Set again for each case, because StartGame hands out the resources of the new process, and
    // before Initialize, which places the extras from them.
    resources->keyAccessory = eng::AssetRef<eng::Template>("Prefabs/Test/Key");
    resources->phoneAccessory = eng::AssetRef<eng::Template>("Prefabs/Test/Phone");
    resources->drone = eng::AssetRef<eng::Template>("Prefabs/Test/Drone");
    // Only the level and the three cooldowns are changed; the rest is a new save.
    Var::save->level = c.level;
    Var::save->cooldowns.key_spawn_cooldown = c.before.key_spawn_cooldown;
    Var::save->cooldowns.phone_cooldown = c.before.phone_cooldown;
    Var::save->cooldowns.drone_cooldown = c.before.drone_cooldown;
    World::debugInfo = {"Debug", Level::Type::Normal, c.mode, Short, false};
    // One spot that serves both modes at Short fits every case, so the outcome depends on the
    // enemies and the save alone.
    std::string children = PlayerSpots({{Modes({S, A}), Short, 0}});
    for (size_t i = 0; i < c.enemies.size(); ++i)
      children += ", " + EnemySpot(static_cast<int>(i), c.enemies[i].gun, c.enemies[i].handFull);
    World* world = PlaceLevel(LevelWith(children));
    ASSERT_TRUE(world->Initialize(nullptr));

    EXPECT_EQ(Count("TestKey"), c.keys);
    EXPECT_EQ(Count("TestPhone"), c.phones);
    EXPECT_EQ(Count("TestDrone"), c.drones);
    // hasDrone tells whether a drone was really placed: it must be false on the drone level when
    // every enemy has a sniper rifle.
    EXPECT_EQ(world->Info().hasDrone, c.drones > 0);
    const Cooldowns& after = Var::save->cooldowns;
    EXPECT_EQ(after.key_spawn_cooldown, c.after.key_spawn_cooldown);
    EXPECT_EQ(after.phone_cooldown, c.after.phone_cooldown);
    EXPECT_EQ(after.drone_cooldown, c.after.drone_cooldown);
    // Each held item sits alone in an enemy's left hand.
    for (const ::Enemy* enemy : eng::GameObject::FindObjectsOfType<::Enemy>()) {
      // A key or phone given to an enemy with a full hand would make two children here, even if
      // the totals above were right.
      const eng::Transform* hand = enemy->GetCharacter()->GetBone(Character::Bones::LeftHandHolder);
      EXPECT_LE(hand->ChildCount(), 1);
    }
    if (c.drones > 0) {
      // At the spot of the enemy without a sniper rifle.
      const eng::GameObject* drone = nullptr;
      for (eng::GameObject* o : eng::GameObject::AllObjects())
        if (o->Name() == "TestDrone") drone = o;
      // The one case with a drone lists the sniper first and the pistol second, so the drone
      // belongs at EnemySpot_1.
      const eng::Transform* spot = world->GetLevel()->GetTransform()->Find("EnemySpot_1");
      EXPECT_EQ(drone->GetTransform()->Position(), spot->Position());
    }
  }
}

}  // namespace
