// The shipped levels in the shipped scene: every spot places its person, armed and tuned as the
// level says, and the run logs each spot with its behaviour lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "player/PlayScene.h"
#include "player/Player.h"
#include "world/AIDirector.h"
#include "world/ActorBehaviour.h"
#include "world/Boss.h"
#include "world/Enemy.h"
#include "world/EnemySpot.h"
#include "world/Pedestrian.h"
#include "world/PedestrianSpot.h"
#include "world/World.h"

namespace {

class LevelPopulationTest : public test::PlayScene {};

// Joins the run-time type names of the behaviours in list order: two behaviours give "[A, B]", an
// empty list gives "[]".
std::string Names(const BehaviourList& list) {
  std::string names;
  for (const auto& behaviour : list)
    names += (names.empty() ? "" : ", ") + std::string(behaviour->GetType().name);
  return "[" + names + "]";
}

// The format puts nothing between `kind` and `gun`, so a caller that passes a gun ends `kind` with
// ", ", while a pedestrian passes an empty gun. A failed ASSERT here returns from this helper
// only: the failure is recorded and the caller's loop goes on to the next spot.
void LogSpot(const eng::Component& spot, const char* kind, const std::string& gun) {
  const auto* lists = spot.GetGameObject()->GetComponent<ActorBehaviour>();
  ASSERT_NE(lists, nullptr) << spot.GetGameObject()->Name();
  eng::Log::Info("Spot {} ({}{}): calm {}, confused {}, alert {}", spot.GetGameObject()->Name(),
                 kind, gun, Names(lists->calm), Names(lists->confused), Names(lists->alert));
}

TEST_F(LevelPopulationTest, TheShippedLevelsPlaceTheirPeopleAtTheirSpots) {
  // `slot` counts from zero, so Level_1_1 is slot 0 and Level_1_2 is slot 1. The two counts are
  // the people each level must place.
  struct Case {
    const char* level;
    int slot;
    size_t enemies;
    size_t pedestrians;
  };
  const Case cases[] = {{"Level_1_1", 0, 5, 1}, {"Level_1_2", 1, 6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewProcess();
    StartGame();
    // The save is changed after StartGame and before StartLevel. The slot goes both into the
    // current index and into the index kept for the world's own type.
    Var::save->world.current_world_index = c.slot;
    Var::save->world.level_index[WorldInfo::Type::Bakery] = c.slot;
    StartLevel();
    const World* world = gameplay->GetWorld();
    // The counts below belong to this one level, so another level ends the test here instead of
    // failing each count.
    ASSERT_EQ(world->Info().currentLevel, c.level);
    const Level* level = world->GetLevel();

    const std::vector<Player*> players = eng::GameObject::FindObjectsOfType<Player>();
    ASSERT_EQ(players.size(), 1u);
    // Standing at a spot means being its child in the scene: the parent's name tells which spot
    // was taken.
    EXPECT_EQ(players[0]->GetTransform()->Parent()->GetGameObject()->Name(), "PlayerSpot_1");
    EXPECT_EQ(players[0]->Mode(), ShootingMode::Sniper);
    ASSERT_NE(players[0]->CurrentGun(), nullptr);
    EXPECT_EQ(players[0]->CurrentGun()->GunType(), Gun::Type::AWP);
    eng::Log::Info("{}: the player stands at PlayerSpot_1 with the AWP", c.level);

    const std::vector<EnemySpot*> enemySpots = level->GetComponentsInChildren<EnemySpot>();
    EXPECT_EQ(enemySpots.size(), c.enemies);
    for (const EnemySpot* spot : enemySpots) {
      const Enemy* enemy = spot->GetEnemy();
      // Both pointers are asserted before use, as the gun type is read through them.
      ASSERT_NE(enemy, nullptr) << spot->GetGameObject()->Name();
      ASSERT_NE(enemy->GetGun(), nullptr) << "every enemy of these levels is armed";
      // The gun is compared with the spot's own setting, so the test needs no table of weapons.
      EXPECT_EQ(enemy->GetGun()->GunType(), spot->gun);
      LogSpot(*spot, "enemy, ",
              std::string(eng::EnumReflection::Name(spot->gun)) +
                  (spot->stationary ? ", stationary" : ""));
    }
    const std::vector<PedestrianSpot*> pedestrianSpots =
        level->GetComponentsInChildren<PedestrianSpot>();
    EXPECT_EQ(pedestrianSpots.size(), c.pedestrians);
    for (const PedestrianSpot* spot : pedestrianSpots) {
      EXPECT_NE(spot->GetComponentInChildren<Pedestrian>(), nullptr);
      LogSpot(*spot, "pedestrian", "");
    }
    // The director counts enemies and pedestrians but not the player: 5 + 1 = 6 actors in
    // Level_1_1, 6 + 1 = 7 in Level_1_2.
    EXPECT_EQ(The::Director->Actors().size(), c.enemies + c.pedestrians);
  }
}

// The generated levels in the scene: each kind of slot stands the player at the spot made for it,
// with the mode it gives, and every spot places its person.
TEST_F(LevelPopulationTest, EachKindOfSlotStandsThePlayerAtItsOwnSpot) {
  // `saved` is the level number put in the save, and `slot` is the place in the world, counted
  // from zero: Level_1_3 has saved level 3 and slot 2.
  struct Case {
    const char* level;
    int saved;
    int world;
    int slot;
    const char* spot;
    ShootingMode mode;
  };
  const Case cases[] = {
      {"Level_1_3", 3, 1, 2, "PlayerSpot_Short", ShootingMode::Sniper},
      {"Boss_1_2", 15, 1, 14, "PlayerSpot_Short", ShootingMode::Sniper},
      {"Level_2_1", 23, 2, 7, "PlayerSpot_Automatic", ShootingMode::Automatic},
      // Past the first level of the sniper variation, a level the catalogue offers at Medium.
      {"Level_2_507", 50, 2, 3, "PlayerSpot_Medium", ShootingMode::Sniper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewProcess();
    StartGame();
    Var::save->level = c.saved;
    Var::save->world.current_world = c.world;
    Var::save->world.current_world_index = c.slot;
    Var::save->world.level_index[static_cast<WorldInfo::Type>(c.world)] = c.slot;
    // Each case starts with this cooldown at zero, so none depends on the value the save came
    // with.
    Var::save->cooldowns.sniper_variation_cooldown = 0;
    // Counted before the level starts, so the comparison at the end of the case sees only the
    // warnings that starting it added, which must be none.
    const size_t warnings = log.Count(eng::LogLevel::Warning);
    StartLevel();
    const World* world = gameplay->GetWorld();
    ASSERT_EQ(world->Info().currentLevel, c.level);
    const std::vector<Player*> players = eng::GameObject::FindObjectsOfType<Player>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->GetTransform()->Parent()->GetGameObject()->Name(), c.spot);
    EXPECT_EQ(players[0]->Mode(), c.mode);
    const Level* level = world->GetLevel();
    const std::vector<EnemySpot*> enemies = level->GetComponentsInChildren<EnemySpot>();
    // With no enemy spots the loop below would check nothing and still pass.
    ASSERT_FALSE(enemies.empty());
    for (const EnemySpot* spot : enemies) {
      ASSERT_NE(spot->GetEnemy(), nullptr) << spot->GetGameObject()->Name();
      EXPECT_NE(spot->GetEnemy()->GetGun(), nullptr) << spot->GetGameObject()->Name();
    }
    const size_t pedestrians = level->GetComponentsInChildren<PedestrianSpot>().size();
    // The expected total comes from the spots found in the level, not from fixed numbers, so a
    // generated level may change its head count without breaking this test.
    EXPECT_EQ(The::Director->Actors().size(), enemies.size() + pedestrians);
    // Slot 14 appears only in the Boss_1_2 case, which must hold exactly one boss; the other cases
    // must hold none.
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<Boss>().size(), c.slot == 14 ? 1u : 0u);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), warnings);
  }
}

}  // namespace
