/*
 * Covers the ways a humanoid is hurt or dies: bullets, blasts, blows from objects and missing
 * ground. Each test calls the matching handler directly, or steps frames for the fall check, then
 * reads health, mental state and cause of death. The tests also fix what must not happen, such as
 * a second death, a fall before the AI starts, or a kill by a blow that is too weak.
 */
#include "world/Humanoid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/Var.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "player/Projectile.h"
#include "world/ActorScene.h"
#include "world/Character.h"
#include "world/DeadlyPhysics.h"
#include "world/Explosive.h"

namespace {

using Cause = Actor::DeathCause;

class HumanoidTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
  }

  // The body tagged as the head, or any other one.
  static eng::Rigidbody* Body(Humanoid* h, bool head) {
    // Returns the first body whose tag agrees with the flag, skipping empty references, and null
    // when none does.
    for (const eng::Ref<eng::Rigidbody>& rb : h->GetCharacter()->GetRigidBodies()) {
      if (rb && rb->GetGameObject()->CompareTag(Humanoid::head_hitbox) == head) return rb.Get();
    }
    return nullptr;
  }
};

TEST_F(HumanoidTest, HitsDamageFlinchAndKill) {
  struct Case {
    std::string name;
    bool head;
    int damage;
    int health;
    bool alive;
    // Read only for the rows that end in death; in the surviving rows it is a filler.
    Cause cause;
  };
  // Full health is 100. A head hit of 40 takes 80 and leaves 20, while one of 50 takes 100 and
  // leaves exactly 0, which already counts as dead.
  const std::vector<Case> cases = {
      {"a body hit of 40", false, 40, 60, true, Cause::Body},
      {"a head hit of 40 counts double", true, 40, 20, true, Cause::Body},
      {"a head hit of 50 kills", true, 50, 0, false, Cause::Headshot},
      {"a body hit of 100 kills", false, 100, 0, false, Cause::Body},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* h = MakeActor<Humanoid>({5, 0, 5});
    eng::Rigidbody* rb = Body(h, c.head);
    ASSERT_NE(rb, nullptr);
    ProjectileHitData hit;
    hit.rb = rb;
    hit.damage = c.damage;
    hit.direction = {0, 0, 1};
    hit.hitPoint = rb->GetTransform()->Position();
    h->OnHit(hit);
    EXPECT_EQ(h->GetHealth().currentHealth, c.health);
    EXPECT_EQ(h->IsAlive(), c.alive);
    EXPECT_EQ(h->Mental(), Actor::MentalState::Confused);
    if (c.alive) {
      ASSERT_NE(h->CurrentInterruption(), nullptr) << "the flinch";
      EXPECT_EQ(h->CurrentInterruption()->trigger, "Hit");
    } else {
      EXPECT_EQ(h->CauseOfDeath(), c.cause);
      // A dead humanoid takes nothing more.
      h->OnHit(hit);
      EXPECT_EQ(h->GetHealth().currentHealth, c.health);
      EXPECT_EQ(h->Mental(), Actor::MentalState::Confused);
    }
    eng::Destroy(h->GetGameObject());
  }
}

TEST_F(HumanoidTest, ExplosionsKillTheSensitiveAndPushOnlyTheDead) {
  eng::GameObject* barrel = eng::GameObject::Create("Barrel");
  auto* explosive = barrel->AddComponent<Explosive>();
  explosive->radius = 10;
  ExplosionData blast{{5, 0, 6}, explosive};

  auto* pilot = MakeActor<Humanoid>({5, 0, 5});
  pilot->SetSensitiveToExplosion(true);
  // Both start at 225, more than this blast takes: the guard loses 100 and keeps 125. The pilot's
  // death therefore comes from the sensitivity flag and not from the damage.
  pilot->GetHealth().ResetHealthTo(225);
  auto* guard = MakeActor<Humanoid>({5, 0, 5});
  guard->GetHealth().ResetHealthTo(225);
  pilot->OnExplosion(blast);
  guard->OnExplosion(blast);
  EXPECT_FALSE(pilot->IsAlive());
  EXPECT_EQ(pilot->CauseOfDeath(), Cause::Explosion);
  EXPECT_EQ(guard->GetHealth().currentHealth, 125);
  EXPECT_EQ(pilot->Mental(), Actor::MentalState::Calm) << "the director alerts, not the blast";

  // The dead pilot's body is only pushed: no second death, nothing more to take.
  int deaths = 0;
  // Subscribed after the first death, so the counter sees only what the second blast causes.
  eng::ScopedConnection c = GameEvents::onActorKilled.Subscribe([&deaths](Actor*) { ++deaths; });
  pilot->OnExplosion(blast);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(pilot->CauseOfDeath(), Cause::Explosion);
  EXPECT_GT(Body(pilot, false)->Velocity().Magnitude(), 0);
}

TEST_F(HumanoidTest, OnlyAHardBlowOfAHeavyObjectKills) {
  auto* h = MakeActor<Humanoid>({5, 0, 5});
  // One humanoid takes both blows: a force of exactly 4 is survived and 4.5 kills, so the limit
  // itself is not deadly.
  h->OnPhysicsHit({{0, 0, 4}, {5, 1, 5}});
  EXPECT_TRUE(h->IsAlive());
  h->OnPhysicsHit({{0, 0, 4.5f}, {5, 1, 5}});
  EXPECT_FALSE(h->IsAlive());
  EXPECT_EQ(h->CauseOfDeath(), Cause::Force);
}

// Standing on the yard, over nothing, over nothing but a trigger; with the fall check on or off.
TEST_F(HumanoidTest, AHumanoidWithoutGroundFalls) {
  MakeYard();
  eng::GameObject* zone = eng::GameObject::Create("Zone");
  // The zone shares the ground's layer, so a check that looked at the layer alone would take it
  // for a floor. Only its being a trigger makes the humanoid fall through.
  zone->SetLayer(eng::ProjectSettings::NameToLayer("Ground"));
  zone->GetTransform()->SetPosition({40, 0, 40});
  auto* box = zone->AddComponent<eng::BoxCollider>();
  box->SetSize({4, 4, 4});
  box->SetIsTrigger(true);
  struct Case {
    const char* name;
    eng::Vector3 at;
    bool alive;
  };
  const std::vector<Case> cases = {
      {"on the yard", {5, 0, 5}, true},
      {"over nothing", {30, 0, 30}, false},
      {"over a trigger", {40, 0, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* h = MakeActor<Humanoid>(c.at);
    h->SetExtras({0, true});
    h->SetMovementType(Humanoid::MovementType::Standing);
    // These frames pass before StartAI, so even the humanoids over nothing must live through them;
    // the same number of frames afterwards is enough to kill them.
    StepFrames(3);
    EXPECT_TRUE(h->IsAlive()) << "no fall before the AI starts";
    h->StartAI();
    StepFrames(3);
    EXPECT_EQ(h->IsAlive(), c.alive);
    if (!c.alive) {
      EXPECT_EQ(h->CauseOfDeath(), Cause::Fall);
    }
    eng::Destroy(h->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(HumanoidTest, NoFallsWhenTheRemoteDistanceIsZero) {
  // The spot is the one over nothing that is deadly in the test above, so survival here comes from
  // the remote value of 0. It is set before the humanoid exists and its AI starts.
  UseRemote({{"gameplay_minimum_fall_distance", 0}});
  auto* h = MakeActor<Humanoid>({30, 0, 30});
  h->SetExtras({0, true});
  h->StartAI();
  StepFrames(5);
  EXPECT_TRUE(h->IsAlive());
}

}  // namespace
