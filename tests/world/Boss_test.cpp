/*
 * Tests how a boss's health is worked out and that bosses, enemies and pedestrians can all be
 * killed. ScaledHealth multiplies a maximum by a multiplier, rounds up and keeps the result
 * between 0 and INT_MAX. Creation and SetHealth both pass through that scale, and an actor whose
 * health would come to 0 or less gets 1.
 */
#include "world/Boss.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Var.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "world/Character.h"
#include "world/EnemyScene.h"
#include "world/Pedestrian.h"

namespace {

class BossTest : public test::EnemyScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
  }
};

TEST(BossHealth, ScaledHealthIsTheCeilingOfTheDecimalProduct) {
  struct Case {
    float multiplier;
    int maximum;
    int expected;
  };
  // The multiplier counts as the decimal it is written as. The float 1.1f lies slightly above 1.1,
  // so an exact ceiling of its product with 100 would give 111 and not 110. Real fractions do
  // round up: 0.65 x 501 = 325.65 gives 326.
  const std::vector<Case> cases = {
      {0.65f, 500, 325},     {0.65f, 1000, 650},       {0.65f, 501, 326},
      {1.1f, 100, 110},      {0.7f, 1000, 700},        {0.3f, 10, 3},
      {1.0f, 1, 1},          {0.0001f, 1, 1},          {2.5f, 3, 8},
      {0.0f, 500, 0},        {-2.0f, 500, 0},          {0.65f, 0, 0},
      {1e30f, 500, INT_MAX}, {2.0f, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.maximum));
    EXPECT_EQ(Boss::ScaledHealth(c.multiplier, c.maximum), c.expected);
  }
}

TEST_F(BossTest, ABossIsLargerWithItsHealthScaledByTheBuiltInMultiplier) {
  Boss* boss = MakeArmedEnemy<Boss>({0, 0, 0}, Gun::Type::Uzi, "Characters/Bosses/PunkBoss");
  EXPECT_EQ(boss->GetCharacter()->GetTransform()->LocalScale(), (eng::Vector3{1.3f, 1.3f, 1.3f}));
  // 325 is what the first row of the table gives for 0.65 and 500.
  EXPECT_EQ(boss->GetHealth().maxHealth, 325);
  EXPECT_EQ(boss->GetHealth().currentHealth, 325);
  EXPECT_TRUE(boss->IsEnemy());
  // A spot's override goes through the same scale.
  boss->SetHealth(Health(1000));
  EXPECT_EQ(boss->GetHealth().maxHealth, 650);
  EXPECT_EQ(boss->GetHealth().currentHealth, 650);
  EXPECT_FLOAT_EQ(boss->GetHealth().headshotMultiplier, 2);
}

TEST_F(BossTest, AHealthOfNothingIsOneSoEveryoneCanDie) {
  // Set before the boss is made, because its health is already scaled at creation.
  UseRemote(eng::Json{{"gameplay_boss_health_multiplier", 0}});
  Boss* boss = MakeArmedEnemy<Boss>({0, 0, 0}, Gun::Type::Uzi, "Characters/Bosses/PunkBoss");
  EXPECT_EQ(boss->GetHealth().maxHealth, 1);
  boss->SetHealth(Health(1000));
  EXPECT_EQ(boss->GetHealth().maxHealth, 1);
  Enemy* enemy = MakeArmedEnemy({3, 0, 0});
  EXPECT_EQ(enemy->GetHealth().maxHealth, 100);
  enemy->SetHealth(Health(0));
  EXPECT_EQ(enemy->GetHealth().maxHealth, 1);
  EXPECT_EQ(enemy->GetHealth().currentHealth, 1);
  auto* pedestrian = MakeActor<Pedestrian>({6, 0, 0}, nullptr, "Characters/Actors/Banker");
  EXPECT_EQ(pedestrian->GetHealth().maxHealth, 50);
  pedestrian->SetHealth(Health(-5));
  EXPECT_EQ(pedestrian->GetHealth().maxHealth, 1);
  for (Humanoid* h : std::vector<Humanoid*>{boss, enemy, pedestrian}) {
    // One shot must be enough for each of them, so the floor of 1 has to hold for the current
    // health too.
    Shot(h, false, 1);
    EXPECT_FALSE(h->IsAlive()) << h->Name();
  }
}

}  // namespace
