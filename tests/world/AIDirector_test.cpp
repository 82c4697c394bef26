/*
 * Checks how the AI director passes explosions, shots and the end of a game on to the actors. The
 * tests raise the events on GameEvents themselves and then read the humanoids' mental state or
 * animator. No bullet flies: ShotEndsAt only announces where a shot ended, and damage, where a
 * test needs it, comes from a separate OnHit call before it. The fixture clears the level's own
 * actors first, so a test meets just the ones it places.
 */
#include "world/AIDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "player/Gun.h"
#include "player/IWeaponOwner.h"
#include "player/PlayScene.h"
#include "player/Projectile.h"
#include "world/ActorBehaviour.h"
#include "world/Alert.h"
#include "world/Character.h"
#include "world/Humanoid.h"
#include "world/ObjectivesStatus.h"
#include "world/Wait.h"

namespace {

using Mental = Actor::MentalState;

// An enemy's gun as the projectile knows it.
class EnemyGunStandIn : public eng::Behaviour, public IWeaponOwner {
  ENG_OBJECT(EnemyGunStandIn, eng::Behaviour)

 public:
  // Empty because the projectile only needs an owner of this kind; no test fires the gun.
  void Shoot() override {}
  void Shoot(Hit, const eng::Vector3&) override {}
  void AimAt(eng::Transform*) override {}
  void UpdateAim(eng::Transform*) override {}
};

class AIDirectorTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    StartLevel();
    RemoveLevelActors();
    director = The::Director.Get();
    ASSERT_NE(director, nullptr);
    // Tests below expect exact actor counts, so a leftover from the level would break them.
    ASSERT_TRUE(director->Actors().empty());
  }

  // A shot's end: a projectile (an enemy's when `enemy`) raises onHit there.
  static void ShotEndsAt(const eng::Vector3& point, bool miss, bool enemy = false) {
    eng::GameObject* obj = eng::GameObject::Create("Bullet");
    auto* projectile = obj->AddComponent<Projectile>();
    if (enemy) projectile->SetOwner(obj->AddComponent<EnemyGunStandIn>());
    // The projectile is destroyed after the raise, so it still exists while the listeners look at
    // it and its owner.
    GameEvents::onHit.Raise(projectile, point, miss);
    eng::Destroy(obj);
  }

  AIDirector* director = nullptr;
};

TEST_F(AIDirectorTest, AnExplosionAlertsWhoHearsIt) {
  Humanoid* near = PlaceHumanoid({0, 0, 10});
  Humanoid* far = PlaceHumanoid({0, 0, 20});
  // At 2.5 the blast is beyond the plain hearing of 2, so only the extra 1 brings it within reach.
  near->SetExtras({1, false});
  ASSERT_EQ(director->Actors().size(), 2u);
  // 2.5 from the near one (hearing 2 + its spot's 1), 7.5 from the far one.
  GameEvents::onExplosion.Raise({0, 0, 12.5f});
  EXPECT_EQ(near->Mental(), Mental::Confused);
  EXPECT_EQ(far->Mental(), Mental::Calm);
}

// Two shots that end by a calm humanoid, with the player's gun silenced or not.
TEST_F(AIDirectorTest, ShotsAlertByWhoFiredAndWhetherTheGunIsSilenced) {
  // The state in `after` is reached over both shots: Calm to Confused to Alerted when they count,
  // still Calm when they are ignored.
  struct Case {
    std::string name;
    bool silenced;
    bool miss;
    bool enemy;
    Mental after;
  };
  const std::vector<Case> cases = {
      {"unsilenced misses", false, true, false, Mental::Alerted},
      {"silenced misses", true, true, false, Mental::Calm},
      {"silenced hits on a target", true, false, false, Mental::Alerted},
      {"an enemy's misses", false, true, true, Mental::Calm},
      {"an enemy's hits", false, false, true, Mental::Calm},
  };
  GunSave* awp = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  Player* shooter = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player is made again only when the silencer has to change, which gives three players for
    // the five cases. The save is edited before MakePlayer because the new gun takes its
    // attachments from there; erasing first avoids a second copy.
    if (shooter == nullptr || shooter->CurrentGun()->IsSilenced() != c.silenced) {
      if (shooter != nullptr) eng::Destroy(shooter->GetGameObject());
      std::erase(awp->attachments, "awp_silencer");
      if (c.silenced) awp->attachments.push_back("awp_silencer");
      shooter = MakePlayer();
      ASSERT_EQ(shooter->CurrentGun()->IsSilenced(), c.silenced);
    }
    // Each case needs a new humanoid, since one already raised by the last case would not start
    // calm.
    Humanoid* target = PlaceHumanoid({0, 0, 10});
    StepFrames(1);
    ShotEndsAt({0.5f, 1, 10}, c.miss, c.enemy);
    ShotEndsAt({0.5f, 1, 10}, c.miss, c.enemy);
    EXPECT_EQ(target->Mental(), c.after);
    eng::Destroy(target->GetGameObject());
    StepFrames(1);
  }
}

// An alert first in the confused list holds the actor its wait, 3 s longer while the player's gun
// is silenced, before the next confused behaviour starts.
TEST_F(AIDirectorTest, AnAlertHoldsLongerWhileThePlayersGunIsSilenced) {
  GunSave* awp = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  for (const bool silenced : {false, true}) {
    SCOPED_TRACE(silenced);
    std::erase(awp->attachments, "awp_silencer");
    if (silenced) awp->attachments.push_back("awp_silencer");
    Player* shooter = MakePlayer();
    ASSERT_EQ(shooter->CurrentGun()->IsSilenced(), silenced);
    ASSERT_EQ(director->IsPlayerGunSilenced(), silenced);
    Humanoid* actor = PlaceHumanoid({0, 0, 10});
    auto* lists = eng::GameObject::Create("Spot")->AddComponent<ActorBehaviour>();
    auto alert = std::make_unique<Alert>();
    alert->wait = 1;
    lists->confused.push_back(std::move(alert));
    // The wait gives the list a second entry, so the end of the alert shows as the index going
    // from 0 to 1.
    lists->confused.push_back(std::make_unique<Wait>());
    actor->SetBehaviours(lists);
    actor->StartAI();
    actor->IncreaseMentalState();
    float held = 0;
    // Steps of 0.25 add up exactly in a float: 4 steps make 1 s, and 16 make the 4 s of the
    // silenced case. The limit of 10 s ends the loop if the alert never lets go.
    while (actor->BehaviourIndex(Mental::Confused) == 0 && held < 10) {
      actor->GameUpdate(0.25f);
      held += 0.25f;
    }
    EXPECT_NEAR(held, silenced ? 4.0f : 1.0f, 0.01f);
    eng::Destroy(actor->GetGameObject());
    eng::Destroy(shooter->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(AIDirectorTest, WithoutAPlayerNoGunIsSilenced) {
  Humanoid* target = PlaceHumanoid({0, 0, 10});
  // A single miss raises the actor one step, as an unsilenced shot would; a silenced one would
  // leave it calm.
  ShotEndsAt({0, 1, 10}, true);
  EXPECT_EQ(target->Mental(), Mental::Confused);
}

TEST_F(AIDirectorTest, ASurvivingHumanoidRisesTwiceAndAKilledOneLeavesAtTheNextStep) {
  Humanoid* struck = PlaceHumanoid({0, 0, 10});
  Humanoid* killed = PlaceHumanoid({3, 0, 10});
  ProjectileHitData hit;
  hit.hitPoint = {0, 1, 10};
  hit.damage = 40;
  // Calm to Alerted is two steps, taken over two calls: this hit and the shot's end announced
  // after it. The damage of 40 leaves 60 health.
  struck->OnHit(hit);
  ShotEndsAt(hit.hitPoint, false);
  EXPECT_EQ(struck->Mental(), Mental::Alerted);
  EXPECT_EQ(struck->GetHealth().currentHealth, 60);

  hit.hitPoint = {3, 1, 10};
  hit.damage = 100;
  killed->OnHit(hit);
  ASSERT_FALSE(killed->IsAlive());
  // Read after the deadly hit, so the comparison covers the shot's end alone.
  const Mental before = killed->Mental();
  ShotEndsAt(hit.hitPoint, false);
  EXPECT_EQ(killed->Mental(), before) << "a killed humanoid is skipped";
  // Death does not shorten the list at once, so code that walks Actors() before the next
  // GameUpdate can still meet a dead actor.
  EXPECT_EQ(director->Actors().size(), 2u);
  director->GameUpdate(0.016f);
  ASSERT_EQ(director->Actors().size(), 1u);
  EXPECT_EQ(director->Actors()[0], struck);
}

TEST_F(AIDirectorTest, OnlyAWinSendsEveryoneLevelFinish) {
  Humanoid* a = PlaceHumanoid({0, 0, 10});
  Humanoid* b = PlaceHumanoid({3, 0, 10});
  auto finished = [](Humanoid* h) { return h->GetCharacter()->animator->GetBool("Level_Finish"); };
  // The loss has to come first, while both flags are still down; after the win they are up and
  // could not show that a loss leaves them alone.
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::LostEsacped, ObjectivesStatusData{});
  EXPECT_FALSE(finished(a));
  EXPECT_FALSE(finished(b));
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, ObjectivesStatusData{});
  EXPECT_TRUE(finished(a));
  EXPECT_TRUE(finished(b));
}

}  // namespace

ENG_REGISTER(EnemyGunStandIn)
