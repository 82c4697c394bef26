// The shipped first level played by the headless player's fingers to each of its endings: the
// player's own choice of targets wins it; the same hands pointed elsewhere lose it each way a
// level is lost. Every shipped boss level is won by the same player. Each run logs what it did,
// and the level's line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AutoPlayScene.h"
#include "AutoPlayer.h"
#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "physics/BoxCollider.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/Humanoid.h"
#include "world/ObjectivesStatus.h"
#include "world/ObjectivesTracker.h"
#include "world/Pedestrian.h"
#include "world/WorldInfo.h"

namespace {

class AutoPlayTest : public test::AutoPlayScene {
 protected:
  static Enemy* SpotEnemy(const std::string& spot) {
    const eng::Transform* placed = The::Gameplay->GetWorld()->GetLevel()->GetTransform()->Find(
        "EnemySpots/" + spot + "/Enemy");
    return placed != nullptr ? placed->GetGameObject()->GetComponent<Enemy>() : nullptr;
  }

  // The ground a step in front of `actor`, on the side the player looks from: a shot there
  // misses, and the actor hears it land.
  static AutoPlayer::Aim AtTheFeetOf(const Actor& actor) {
    const eng::Vector3 feet = actor.GetTransform()->Position();
    eng::Vector3 toEye = eng::Camera::Main()->GetTransform()->Position() - feet;
    toEye.y = 0;
    return {feet + toEye.Normalized() * 0.8f, 0.05f, nullptr};
  }
};

// A chooser that lays a warning shot at the feet of each actor `who` names, once each and only
// while the actor is in sight, and then stands still.
AutoPlayer::Chooser WarningShots(std::function<std::vector<Actor*>()> who,
                                 std::function<AutoPlayer::Aim(const Actor&)> near) {
  return [who = std::move(who),
          near = std::move(near)](const AutoPlayer& player) -> std::optional<AutoPlayer::Aim> {
    const std::vector<Actor*> actors = who();
    const size_t next = static_cast<size_t>(player.ShotsThisLevel());
    if (next >= actors.size() || actors[next] == nullptr || !actors[next]->IsAlive())
      return std::nullopt;
    if (!AutoPlayer::InSight(AutoPlayer::AimAt(*actors[next]))) return std::nullopt;
    return near(*actors[next]);
  };
}

TEST_F(AutoPlayTest, ThePlayersOwnChoiceOfTargetsWinsTheFirstLevel) {
  StartLevel();
  ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, "Level_1_1");
  // What the eye sees from the player's spot before anyone moves.
  for (const ObjectivesTracker::Target& target : The::Tracker->Enemies()) {
    Enemy* enemy = target.first.Get();
    const eng::Vector3 at = enemy->GetTransform()->Position();
    eng::Log::Info("Autoplay run: {} at ({}, {}, {}) in sight {}",
                   enemy->GetTransform()->Parent()->GetGameObject()->Name(), at.x, at.y, at.z,
                   AutoPlayer::InSight(AutoPlayer::AimAt(*enemy)));
  }
  AutoPlayer player;
  const std::optional<AutoPlayer::LevelEnd> end = Play(player);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->result, ObjectivesStatus::Win);
  EXPECT_EQ(end->kills, 5);
  EXPECT_GE(end->shots, end->kills);
  EXPECT_EQ(end->name, "Level_1_1");
  EXPECT_EQ(end->level, 1);
}

// One who shoots from behind a pillar that hides his head and chest shows his legs past it:
// the eyes take what shows of him once he is alerted, and wait for a calm one to step out.
TEST_F(AutoPlayTest, ALimbPastCoverIsAimedAtOnlyOnceTheEnemyIsAlerted) {
  StartLevel();
  Enemy* enemy = SpotEnemy("EnemySpot_1");
  ASSERT_NE(enemy, nullptr);
  enemy->SetMovementType(Humanoid::MovementType::Standing);
  const eng::Vector3 chest = enemy->GetCharacter()->GetBone(Character::Bones::Body)->Position();
  const eng::Vector3 toEye = (eng::Camera::Main()->GetTransform()->Position() - chest).Normalized();
  // A board across the line of sight a little before him, over his chest and head.
  eng::GameObject* pillar = eng::GameObject::Create("Pillar");
  const eng::Quaternion facing = eng::Quaternion::LookRotation(toEye);
  pillar->GetTransform()->SetPositionAndRotation(
      chest + toEye * 0.6f + facing * eng::Vector3{0, 0.15f, 0}, facing);
  pillar->AddComponent<eng::BoxCollider>()->SetSize({1.0f, 0.9f, 0.1f});

  const AutoPlayer::Aim calm = AutoPlayer::AimAt(*enemy);
  EXPECT_FALSE(calm.inSight) << calm.part;
  enemy->IncreaseMentalState();
  enemy->IncreaseMentalState();
  ASSERT_EQ(enemy->Mental(), Actor::MentalState::Alerted);
  const AutoPlayer::Aim alerted = AutoPlayer::AimAt(*enemy);
  EXPECT_TRUE(alerted.inSight);
  EXPECT_STREQ(alerted.part, "limb");
  EXPECT_LT(alerted.point.y, chest.y);
}

// A passer-by standing just behind the enemy the view turns to first: a shot would go on into
// him, so the player turns to the others instead of waiting on that one.
TEST_F(AutoPlayTest, AnEnemyAPasserByCoversIsLeftForTheOthers) {
  StartLevel();
  Enemy* first = nullptr;
  float nearest = 180;
  for (const ObjectivesTracker::Target& target : The::Tracker->Enemies()) {
    Enemy* enemy = target.first.Get();
    enemy->SetMovementType(Humanoid::MovementType::Standing);
    const float angle = AutoPlayer::AngleTo(AutoPlayer::AimAt(*enemy).point);
    if (angle < nearest) {
      nearest = angle;
      first = enemy;
    }
  }
  ASSERT_NE(first, nullptr);
  const std::vector<Pedestrian*> passersBy = eng::GameObject::FindObjectsOfType<Pedestrian>();
  ASSERT_FALSE(passersBy.empty());
  Pedestrian* passerBy = passersBy.front();
  passerBy->SetMovementType(Humanoid::MovementType::Standing);
  const eng::Vector3 eye = eng::Camera::Main()->GetTransform()->Position();
  const eng::Vector3 feet = first->GetTransform()->Position();
  eng::Vector3 away = feet - eye;
  away.y = 0;
  passerBy->GetTransform()->SetPosition(feet + away.Normalized() * 1.5f);

  AutoPlayer player;
  player.SetRestarts(false);
  int kills = 0;
  eng::ScopedConnection counted =
      GameEvents::onActorKilled.Subscribe([&kills](Actor*) { ++kills; });
  for (int frame = 0; frame < 60 * 8; ++frame) {
    player.Update();
    StepFrames(1);
  }
  EXPECT_GE(kills, 1);
  EXPECT_TRUE(first->IsAlive());
  EXPECT_TRUE(passerBy->IsAlive());
}

// A passer-by standing a little behind an alerted enemy, where the line of fire through the head
// comes down to his waist and the one through the chest to his knees: a shot at the legs meets the
// ground before him, so the player shoots those and the passer-by lives.
TEST_F(AutoPlayTest, AnAlertedEnemyAPasserByCoversIsShotWhereTheLineMissesHim) {
  StartLevel();
  AutoPlayer player;
  player.SetRestarts(false);
  // The level starts: the view stands at the player's spot.
  for (int frame = 0; frame < 60 * 5 && !gameplay->IsGameRunning(); ++frame) {
    player.Update();
    StepFrames(1);
  }
  ASSERT_TRUE(gameplay->IsGameRunning());
  for (const ObjectivesTracker::Target& target : The::Tracker->Enemies())
    target.first->SetMovementType(Humanoid::MovementType::Standing);
  // The guard by the van, with open ground behind him.
  Enemy* enemy = SpotEnemy("EnemySpot_1");
  ASSERT_NE(enemy, nullptr);
  enemy->IncreaseMentalState();
  enemy->IncreaseMentalState();
  ASSERT_EQ(enemy->Mental(), Actor::MentalState::Alerted);
  const std::vector<Pedestrian*> passersBy = eng::GameObject::FindObjectsOfType<Pedestrian>();
  ASSERT_FALSE(passersBy.empty());
  Pedestrian* passerBy = passersBy.front();
  passerBy->SetMovementType(Humanoid::MovementType::Standing);
  const eng::Vector3 eye = eng::Camera::Main()->GetTransform()->Position();
  const eng::Vector3 head = enemy->GetCharacter()->GetBone(Character::Bones::Head)->Position();
  const float ground = enemy->GetTransform()->Position().y;
  const eng::Vector3 line = (head - eye).Normalized();
  ASSERT_LT(line.y, -0.1f) << "the player looks down on him";
  const eng::Vector3 waist = head + line * ((ground + 0.9f - head.y) / line.y);
  passerBy->GetTransform()->SetPosition({waist.x, ground, waist.z});
  // The passer-by's body follows him at the next fixed steps.
  StepFrames(5);

  const AutoPlayer::Aim chosen = AutoPlayer::AimAt(*enemy);
  ASSERT_TRUE(chosen.inSight);
  EXPECT_TRUE(AutoPlayer::PasserByInLine(chosen));
  const std::optional<int> clear = AutoPlayer::PartClearOfPassersBy(*enemy, -1);
  ASSERT_TRUE(clear);
  const std::optional<AutoPlayer::Aim> part = AutoPlayer::PartOf(*enemy, *clear);
  ASSERT_TRUE(part);
  EXPECT_STREQ(part->part, "limb");
  EXPECT_LT(part->point.y, head.y - 0.5f);
  EXPECT_FALSE(AutoPlayer::PasserByInLine(*part));

  for (int frame = 0; frame < 60 * 8 && enemy->IsAlive(); ++frame) {
    player.Update();
    StepFrames(1);
  }
  EXPECT_FALSE(enemy->IsAlive());
  // The bullet flies on past him meanwhile.
  StepFrames(30);
  EXPECT_TRUE(passerBy->IsAlive());
}

TEST_F(AutoPlayTest, TheSameHandsLoseTheFirstLevelEachWay) {
  struct Case {
    const char* name;
    // Made once the level stands.
    std::function<AutoPlayer::Chooser()> chooser;
    ObjectivesStatus result;
  };
  const std::vector<Case> cases = {
      // Warning shots at every enemy's feet, then the player stands still and is shot dead.
      {"killed",
       [] {
         return WarningShots(
             [] {
               std::vector<Actor*> all;
               for (const char* spot : {"EnemySpot_1", "EnemySpot_2", "EnemySpot_3", "EnemySpot_5"})
                 all.push_back(SpotEnemy(spot));
               return all;
             },
             &AtTheFeetOf);
       },
       ObjectivesStatus::LostKilled},
      // One shot at the feet of the guard by the alley: alerted, he runs for the exit.
      {"escaped",
       [] {
         return WarningShots([] { return std::vector<Actor*>{SpotEnemy("EnemySpot_4")}; },
                             &AtTheFeetOf);
       },
       ObjectivesStatus::LostEsacped},
      // The aim that kills targets, laid on the passer-by.
      {"wrong kill",
       [] {
         return [](const AutoPlayer&) -> std::optional<AutoPlayer::Aim> {
           for (Pedestrian* passerBy : eng::GameObject::FindObjectsOfType<Pedestrian>()) {
             if (passerBy->IsAlive()) return AutoPlayer::AimAt(*passerBy);
           }
           return std::nullopt;
         };
       },
       ObjectivesStatus::LostWrongKill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, "Level_1_1");
    AutoPlayer player;
    player.SetChooser(c.chooser());
    eng::Log::Info("Autoplay run: to lose, {}", c.name);
    const std::optional<AutoPlayer::LevelEnd> end = Play(player);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->result, c.result);
    EXPECT_EQ(end->kills, 0);
  }
}

// Each boss level of the shipped lists, chosen by a save at its world's first boss slot, is won
// within five minutes of game time: no target stays out of the player's reach, and no passer-by
// dies in the line of fire.
TEST_F(AutoPlayTest, ThePlayersOwnChoiceOfTargetsWinsEveryBossLevel) {
  WorldInfo::Initialize();
  ASSERT_TRUE(WorldInfo::bosses);
  const WorldInfo::Levels bosses = *WorldInfo::bosses;
  int played = 0;
  for (const auto& [type, list] : bosses) {
    const int world = static_cast<int>(type);
    // Read before the next process forgets the structure.
    const std::vector<Level::Type> slots = WorldInfo::GetWorldStructure(world - 1).structure;
    const auto found = std::find(slots.begin(), slots.end(), Level::Type::Boss);
    ASSERT_NE(found, slots.end()) << "world " << world << " has no boss slot";
    const int slot = static_cast<int>(found - slots.begin());
    // The level number the slot has on a first way through the worlds.
    int level = slot + 1;
    for (int before = 0; before < world - 1; ++before)
      level += static_cast<int>(WorldInfo::GetWorldStructure(before).structure.size());
    for (size_t i = 0; i < list.list.size(); ++i) {
      SCOPED_TRACE(list.list[i]);
      NewProcess();
      // A new player each time: the last win moved the save on.
      eng::Prefs::DeleteAll();
      StartGame();
      Var::save->level = level;
      Var::save->world.current_world = world;
      Var::save->world.current_world_index = slot;
      Var::save->world.boss_index[type] = static_cast<int>(i);
      StartLevel();
      ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, list.list[i]);
      AutoPlayer player;
      const std::optional<AutoPlayer::LevelEnd> end = Play(player);
      ASSERT_TRUE(end) << "no end in 300 s of game time";
      EXPECT_EQ(end->result, ObjectivesStatus::Win) << end->Line();
      ++played;
    }
  }
  EXPECT_GE(played, 9);
}

}  // namespace
