#include "world/ShootAtPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "core/Var.h"
#include "engine/Random.h"
#include "world/ActorBehaviour.h"
#include "world/EnemyScene.h"
#include "world/GunnerScene.h"

namespace {

using test::Gunner;

class ShootAtPlayerTest : public test::GunnerScene {};

// The countdown fires when it reaches 0 or below, exactly 0 included, and draws the next
// interval; an interval of 0 never starts it, so (0, 0) aims without firing.
TEST_F(ShootAtPlayerTest, TheCountdownFiresAtZeroOrBelow) {
  struct Case {
    const char* name;
    eng::Vector2 fireRate;
    float dt;
    int steps;
    std::vector<float> times;
  };
  const Case cases[] = {
      {"steps landing on 0", {1, 1}, 0.5f, 8, {1, 2, 3, 4}},
      {"steps passing 0", {0.25f, 0.25f}, 0.1f, 9, {0.3f, 0.6f, 0.9f}},
      {"no interval", {0, 0}, 0.1f, 600, {}},
  };
  AddPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gunner* g = MakeGunner();
    ShootAtPlayer shoot;
    shoot.fireRate = c.fireRate;
    Run(shoot, *g, c.dt, c.steps);
    ASSERT_EQ(g->randomShots.size(), c.times.size());
    for (size_t i = 0; i < c.times.size(); ++i)
      EXPECT_NEAR(g->randomShots[i], c.times[i], 1e-4f) << i;
    EXPECT_EQ(g->aimUpdates, c.steps);  // the aim follows every step
  }
}

// Over a long seeded run each interval is drawn anew from [x, y]: every gap lies within it (up
// to a step), and they spread over it evenly.
TEST_F(ShootAtPlayerTest, IntervalsAreDrawnUniformlyFromTheFireRate) {
  AddPlayer();
  eng::Random::InitState(7);
  Gunner* g = MakeGunner();
  ShootAtPlayer shoot;  // (1, 3)
  const float dt = 1.0f / 60;
  Run(shoot, *g, dt, 60 * 60 * 10);
  ASSERT_GT(g->randomShots.size(), 250u);
  std::vector<float> gaps;
  float last = 0;
  for (float t : g->randomShots) {
    gaps.push_back(t - last);
    last = t;
  }
  const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
  EXPECT_GE(*shortest, 1 - 1e-3f);
  EXPECT_LE(*longest, 3 + dt + 1e-3f);
  EXPECT_LT(*shortest, 1.1f);
  EXPECT_GT(*longest, 2.9f);
  const float mean = std::accumulate(gaps.begin(), gaps.end(), 0.0f) / gaps.size();
  EXPECT_NEAR(mean, 2 + dt / 2, 0.1f);
}

// A start aims at the player's aim point, takes the aiming state with the stand value 0 and a new
// countdown; the first step turns to the targeting pose.
TEST_F(ShootAtPlayerTest, AStartAimsAtThePlayer) {
  AddPlayer();
  Gunner* g = MakeGunner("Enemy", true);
  ShootAtPlayer shoot;
  shoot.StartNext(*g);
  EXPECT_EQ(g->aim, player->GetTarget());
  EXPECT_EQ(g->CurrentState(), Actor::State::Aiming);
  EXPECT_GE(shoot.Progress(), 1);
  EXPECT_LE(shoot.Progress(), 3);
  EXPECT_FALSE(Targeting(*g));
  shoot.GameUpdate(*g, 0.1f);
  EXPECT_TRUE(Targeting(*g));
  EXPECT_TRUE(shoot.IsFinalAction());
  EXPECT_FALSE(shoot.IsCompleted());
}

// A pedestrian (no weapon owner) only takes the aiming state; without a player nobody fires, and
// a player that appears later is found.
TEST_F(ShootAtPlayerTest, NoWeaponOwnerOrNoPlayerFiresNothing) {
  Actor* civilian = MakeGunner<Actor>("Civilian");
  ShootAtPlayer unarmed;
  unarmed.fireRate = {0.1f, 0.1f};
  unarmed.StartNext(*civilian);
  EXPECT_EQ(civilian->CurrentState(), Actor::State::Aiming);
  for (int i = 0; i < 10; ++i)
    unarmed.GameUpdate(*civilian, 0.1f);

  Gunner* g = MakeGunner();
  ShootAtPlayer shoot;
  shoot.fireRate = {0.15f, 0.15f};
  Run(shoot, *g, 0.1f, 10);
  EXPECT_TRUE(g->randomShots.empty());
  AddPlayer();
  Step(shoot, *g, 0.1f, 2);
  EXPECT_EQ(g->aim, player->GetTarget());
  EXPECT_EQ(g->randomShots.size(), 1u);
}

// An alerted armed enemy with the shipped pistol, driven as the director drives it: over ten
// seeded minutes it fires once per mean interval of the fire rate.
class AlertedEnemyTest : public test::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    Var::LoadGame();
  }
};

TEST_F(AlertedEnemyTest, FiresAtTheFireRateOverALongRun) {
  eng::Random::InitState(11);
  auto* director = eng::GameObject::Create("Gameplay")->AddComponent<AIDirector>();
  Player* player = eng::GameObject::Create("player")->AddComponent<Player>();
  player->GetTransform()->SetPosition({0, 1.5f, 20});
  GameEvents::onPlayerCreated.Raise(player);
  ASSERT_EQ(director->GetPlayer(), player);

  ActorBehaviour* lists = MakeLists();
  lists->alert.push_back(std::make_unique<ShootAtPlayer>());
  Enemy* enemy = MakeActor<Enemy>({0, 0, 0}, lists);
  enemy->SetMovementType(Humanoid::MovementType::Standing);
  Arm(enemy);
  enemy->StartAI();
  enemy->IncreaseMentalState();
  enemy->IncreaseMentalState();
  ASSERT_EQ(enemy->Mental(), Actor::MentalState::Alerted);

  const float dt = 1.0f / 60;
  const int minutes = 10;
  for (int i = 0; i < 60 * 60 * minutes; ++i)
    enemy->GameUpdate(dt);
  // (1, 3): one shot every 2 s on average, a step late each.
  const float expected = 60.0f * minutes / (2 + dt / 2);
  EXPECT_NEAR(enemy->ShotsFired(), expected, expected * 0.06f);
  EXPECT_EQ(enemy->CurrentState(), Actor::State::Aiming);
}

}  // namespace
