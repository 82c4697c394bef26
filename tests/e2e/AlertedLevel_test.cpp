// The first level as it ships, driven by its own behaviour lists: once alerted, its fighting
// enemies take cover or stand where they are and fire at the player, who does not move, until the
// level is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "player/PlayScene.h"
#include "player/Player.h"
#include "world/ActorBehaviour.h"
#include "world/Enemy.h"
#include "world/ObjectivesStatus.h"
#include "world/RunAway.h"

namespace {

class AlertedLevelTest : public test::PlayScene {};

TEST_F(AlertedLevelTest, AlertedEnemiesShootAStillPlayerDeadAndTheLevelIsLost) {
  StartLevel();
  ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, "Level_1_1");
  MakePlayer();
  int hits = 0;
  eng::ScopedConnection hitConnection =
      GameEvents::onPlayerHit.Subscribe([&hits](Player*, const ProjectileHitData&) { ++hits; });
  GameEvents::onGameReady.Raise();
  const std::vector<Enemy*> enemies = eng::GameObject::FindObjectsOfType<Enemy>();
  ASSERT_FALSE(enemies.empty());
  for (Enemy* enemy : enemies) {
    // One that runs for an exit when alerted would lose the level another way.
    const auto* lists =
        enemy->GetTransform()->Parent()->GetGameObject()->GetComponent<ActorBehaviour>();
    ASSERT_NE(lists, nullptr);
    if (std::any_of(lists->alert.begin(), lists->alert.end(),
                    [](const auto& b) { return dynamic_cast<const RunAway*>(b.get()) != nullptr; }))
      continue;
    while (enemy->Mental() != Actor::MentalState::Alerted)
      enemy->IncreaseMentalState();
  }

  int seconds = 0;
  for (; seconds < 600 && gameplay->Status() == ObjectivesStatus::None; ++seconds)
    StepSeconds(1);
  int shots = 0;
  for (const Enemy* enemy : enemies)
    shots += enemy->ShotsFired();
  eng::Log::Info("Alerted level: {} enemies fired {} shots, {} hits, result {} after {} s",
                 enemies.size(), shots, hits, static_cast<int>(gameplay->Status()), seconds);
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::LostKilled);
  EXPECT_FALSE(player->GetHealth().IsAlive());
  EXPECT_GT(hits, 0);
}

}  // namespace
