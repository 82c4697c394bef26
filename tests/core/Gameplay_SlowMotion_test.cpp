#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "player/PlayScene.h"
#include "world/Enemy.h"
#include "world/Humanoid.h"
#include "world/ObjectivesStatus.h"

namespace {

// A person whose death counts as an enemy's.
class Foe : public Humanoid {
  ENG_OBJECT(Foe, Humanoid)

 public:
  bool IsEnemy() const override { return true; }
};

// Slow motion with the remote timer of one second at a scale of 0.3.
class SlowMotionTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    UseRemote({{"gameplay_slowdown_timer", 1}, {"gameplay_slowdown_value", 0.3}});
    StartLevel();
    // A target that lives on, so that no kill ends the level.
    GameEvents::onEnemyCreated.Raise(PlaceHumanoid<Enemy>({0, 0, 30}), nullptr);
  }

  static Foe* Kill() {
    eng::GameObject* obj = eng::GameObject::Create("Foe");
    auto* foe = obj->AddComponent<Foe>();
    foe->SetDead(Actor::DeathCause::Body);
    return foe;
  }

  void StartGame() {
    Press(View());
    StepFrames(2);
    Lift();
    StepFrames(2);
    ASSERT_TRUE(gameplay->IsGameRunning());
  }
};

TEST_F(SlowMotionTest, TwoQuickKillsWithAnAssaultGunExtendIt) {
  MakePlayer(ShootingMode::Automatic);
  StartGame();
  Kill();
  StepFrames(15);
  EXPECT_LT(eng::Time::timeScale, 1);
  Kill();
  EXPECT_GT(gameplay->SlowdownTime(), 1.5f) << "the second kill adds its second to the rest";
  // 1.75 s of real time after the second kill: the first second alone would have run out.
  StepFrames(60);
  EXPECT_NEAR(eng::Time::timeScale, 0.3f, 0.01f);
  StepFrames(60 + 40);
  EXPECT_GT(eng::Time::timeScale, 0.3f) << "easing back";
  StepFrames(120);
  EXPECT_NEAR(eng::Time::timeScale, 1, 0.01f);
}

TEST_F(SlowMotionTest, OnlyAssaultGunsSlowTime) {
  MakePlayer(ShootingMode::Sniper);
  StartGame();
  Kill();
  GameEvents::onExplosion.Raise({0, 0, 0});
  StepFrames(30);
  EXPECT_EQ(gameplay->SlowdownTime(), 0);
  EXPECT_EQ(eng::Time::timeScale, 1);
}

TEST_F(SlowMotionTest, TriggersAfterTheEndDoNothing) {
  MakePlayer(ShootingMode::Automatic);
  StartGame();
  Kill();
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::LostEsacped, ObjectivesStatusData{});
  EXPECT_EQ(gameplay->SlowdownTime(), 0);
  Kill();
  GameEvents::onExplosion.Raise({0, 0, 0});
  EXPECT_EQ(gameplay->SlowdownTime(), 0);
}

}  // namespace

ENG_REGISTER(Foe)
