// Two armed enemies at the first level's enemy spots shoot at a player who stands still at its
// spot: they aim at its head and fire at random intervals of 1 to 3 s, their first shots missing
// to the side. The player's health (and the HUD's bar showing it) falls and each hit is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/ui/UISlicedProgress.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "player/Gun.h"
#include "player/PlayScene.h"
#include "player/Player.h"
#include "player/hud/UIHitIndicator.h"
#include "player/hud/UIObjectIndicator.h"
#include "player/hud/UIPlayerHealthbar.h"
#include "player/hud/UISlowMoOverlay.h"
#include "player/hud/UIWorldFloatingTexts.h"
#include "player/hud/WorldCanvas.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/EnemyScene.h"
#include "world/World.h"

namespace {

class EnemyFireTest : public test::PlayScene {
 protected:
  // An enemy made under the level's spot of that name, as the spots make one, holding `gun`.
  static Enemy* EnemyAt(std::string_view spotName, Gun::Type gun) {
    eng::GameObject* spot = nullptr;
    for (eng::GameObject* g : eng::GameObject::AllObjects())
      if (g->Name() == spotName) spot = g;
    EXPECT_NE(spot, nullptr) << spotName;
    if (spot == nullptr) return nullptr;
    eng::GameObject* obj = eng::GameObject::Create("Enemy", spot->GetTransform());
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Characters/Actors/Bandit"),
                     obj->GetTransform());
    Utilities::SetLayer(obj, "Enemy");
    auto* enemy = obj->AddComponent<Enemy>();
    enemy->SetMovementType(Humanoid::MovementType::Standing);
    test::EnemyScene::Arm(enemy, gun);
    return enemy;
  }
};

TEST_F(EnemyFireTest, TwoEnemiesInTheFirstLevelShootAtAPlayerStandingStill) {
  eng::LogCapture log;
  StartLevel();
  ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, "Level_1_1");
  MakePlayer();
  ASSERT_NE(player, nullptr);

  // The HUD of the gameplay scene.
  auto* healthbar = eng::GameObject::FindObjectOfType<UIPlayerHealthbar>();
  ASSERT_NE(healthbar, nullptr);
  UISlicedProgress* bar = healthbar->lifebar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(eng::GameObject::FindObjectOfType<UIHitIndicator>(), nullptr);
  EXPECT_NE(eng::GameObject::FindObjectOfType<UIObjectIndicator>(), nullptr);
  EXPECT_NE(eng::GameObject::FindObjectOfType<UISlowMoOverlay>(), nullptr);
  ASSERT_NE(The::WorldCanvas.Get(), nullptr);
  ASSERT_NE(The::WorldTexts.Get(), nullptr);
  ASSERT_NE(The::DamageTexts.Get(), nullptr);
  std::string hud;
  for (const eng::Transform* child : healthbar->GetTransform()->Parent()->Children())
    hud += (hud.empty() ? "" : ", ") + child->Name();
  eng::Log::Info("Enemy fire: HUD {} holds {}; the world canvas holds {} and {}",
                 healthbar->GetTransform()->Parent()->Name(), hud, The::WorldTexts->Name(),
                 The::DamageTexts->Name());
  EXPECT_FLOAT_EQ(bar->GetFill(), 1);

  const std::vector<Enemy*> enemies = {EnemyAt("EnemySpot_1", Gun::Type::Uzi),
                                       EnemyAt("EnemySpot_5", Gun::Type::Sniper)};
  ASSERT_NE(enemies[0], nullptr);
  ASSERT_NE(enemies[1], nullptr);
  eng::Transform* head = player->GetTarget();
  const int health = player->GetHealth().maxHealth;
  struct Hit {
    const Enemy* by;
    int damage;
  };
  std::vector<Hit> hits;
  eng::ScopedConnection hitConnection =
      GameEvents::onPlayerHit.Subscribe([&hits](Player*, const ProjectileHitData& data) {
        hits.push_back({dynamic_cast<const Enemy*>(data.source), data.damage});
      });
  // The level starts: the director starts the enemies' AI and turns them towards what they aim at.
  GameEvents::onGameReady.Raise();
  std::vector<float> untilShot;
  for (Enemy* enemy : enemies) {
    enemy->AimAt(head);
    untilShot.push_back(eng::Random::Range(1.0f, 3.0f));
    const eng::Vector3 at = enemy->GetTransform()->Position();
    eng::Log::Info("Enemy fire: an enemy with {} at ({:.1f}, {:.1f}, {:.1f}) aims at the player",
                   enemy->GetGun()->GetData()->weaponName, at.x, at.y, at.z);
  }
  eng::AudioPlayLog::Clear();

  int frame = 0;
  for (; frame < 60 * 30 && player->GetHealth().IsAlive(); ++frame) {
    for (size_t i = 0; i < enemies.size(); ++i) {
      enemies[i]->UpdateAim(head);
      untilShot[i] -= eng::Time::DeltaTime();
      if (untilShot[i] >= 0) continue;
      enemies[i]->Shoot();
      untilShot[i] = eng::Random::Range(1.0f, 3.0f);
    }
    StepFrames(1);
  }
  StepSeconds(0.5f);

  int shots = 0;
  for (const Enemy* enemy : enemies) {
    EXPECT_GE(enemy->ShotsFired(), 2);
    shots += enemy->ShotsFired();
  }
  const int left = player->GetHealth().currentHealth;
  eng::Log::Info("Enemy fire: {} shots in {:.1f} s, {} hits, health {}/{}, bar {:.2f}", shots,
                 frame / 60.0f, hits.size(), left, health, bar->GetFill());
  ASSERT_FALSE(hits.empty());
  EXPECT_LT(left, health);
  // Each enemy's first shot flies past.
  EXPECT_LE(static_cast<int>(hits.size()), shots - 2);
  EXPECT_NEAR(bar->GetFill(), player->GetHealth().Percentage(), 1e-4f);
  EXPECT_LT(bar->GetFill(), 1);
  size_t logged = 0;
  for (const eng::LogLine& line : log.Lines())
    logged += line.text.rfind("Player: hit by Enemy at (", 0) == 0 ? 1 : 0;
  EXPECT_EQ(logged, hits.size());

  // The sniper's hits hurt with its own sound.
  size_t sniperHits = 0;
  for (const Hit& hit : hits)
    sniperHits += hit.by == enemies[1] ? 1 : 0;
  EXPECT_GT(sniperHits, 0u);
  EXPECT_GT(eng::AudioPlayLog::CountOf("Audio/Clips/PlayerHurtBySniper"), 0u);
}

}  // namespace
