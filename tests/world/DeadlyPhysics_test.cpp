/*
 * Drops, rests and blasts a crate in a small physics scene to check when it passes its impacts on
 * to a victim. The victim stores each impact it receives, so an empty list means that nothing
 * lethal reached it. Arming depends on accumulated slow time, so the tests step just short of two
 * seconds or just past it and read the armed state in between.
 */
#include "world/DeadlyPhysics.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameFixture.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "world/Explosive.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Someone a heavy object can kill; records the impacts.
class TestVictim : public eng::Behaviour, public IPhysicsKillable {
  ENG_OBJECT(TestVictim, eng::Behaviour)

 public:
  std::vector<DeadlyPhysicsData> hits;
  void OnPhysicsHit(const DeadlyPhysicsData& data) override { hits.push_back(data); }
};

class DeadlyPhysicsTest : public test::GameFixture {
 protected:
  // A box of `size`: static, or with a kinematic body.
  static GameObject* Box(const char* name, const Vector3& at, const Vector3& size,
                         bool kinematicBody) {
    GameObject* g = GameObject::Create(name);
    g->GetTransform()->SetPosition(at);
    // Kinematic, so neither gravity nor the crate's blow moves a victim, yet it still has a body
    // for the impact to find.
    if (kinematicBody) g->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    g->AddComponent<eng::BoxCollider>()->SetSize(size);
    return g;
  }

  // A falling crate with a child, armed from its creation.
  static DeadlyPhysics* Crate(const Vector3& at) {
    GameObject* g = GameObject::Create("Crate");
    g->GetTransform()->SetPosition(at);
    GameObject::Create("Lid", g->GetTransform());
    g->AddComponent<eng::Rigidbody>()->SetMass(20);
    g->AddComponent<eng::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    // Added last: the first test reads the layer of both crate and lid before any frame runs, so
    // the lid must already be a child by now.
    return g->AddComponent<DeadlyPhysics>();
  }

  static TestVictim* Victim(const Vector3& at) {
    GameObject* person = Box("Person", at, {1, 1, 1}, true);
    return person->AddComponent<TestVictim>();
  }
};

TEST_F(DeadlyPhysicsTest, AFallingCrateHandsItsImpactToThePersonItStrikes) {
  TestVictim* victim = Victim({0, 0, 0});
  DeadlyPhysics* crate = Crate({0, 3, 0});
  const int layer = eng::ProjectSettings::NameToLayer("Deadly_Physics");
  EXPECT_EQ(crate->GetGameObject()->Layer(), layer);
  EXPECT_EQ(crate->GetTransform()->GetChild(0)->GetGameObject()->Layer(), layer);
  // The crate's underside starts at 2.6 and the person's top is at 0.5, a fall of 2.1 that takes
  // about 0.65 seconds under ordinary gravity. The contact height is therefore expected near 0.5.
  StepSeconds(1.5);
  ASSERT_FALSE(victim->hits.empty());
  EXPECT_GT(victim->hits.front().hitForce.Magnitude(), 1);
  EXPECT_NEAR(victim->hits.front().hitPosition.y, 0.5f, 0.1f);
}

// Armed while it moves; once it has been slow for two seconds in all it stops killing, and a blast
// arms it again.
TEST_F(DeadlyPhysicsTest, ACrateAtRestStopsKillingAndABlastArmsItAgain) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  // Half the crate's height is 0.4, so it starts 0.01 above the ground and is slow almost from the
  // first step. At 1.5 seconds it is still armed, at 2.5 no longer.
  DeadlyPhysics* crate = Crate({0, 0.41f, 0});
  StepSeconds(1.5);
  EXPECT_TRUE(crate->IsArmed());
  StepSeconds(1);
  EXPECT_FALSE(crate->IsArmed());
  // Someone walks into the resting crate: nothing.
  TestVictim* victim = Victim({3, 0.5f, 0});
  auto* walker = victim->GetComponent<eng::Rigidbody>();
  for (int i = 0; i < 60; ++i) {
    // The half widths add up to 0.9, so with the crate still at 0 the two meet at step 42 (3 - 42
    // * 0.05 = 0.9) and the remaining steps press into it.
    walker->MovePosition({3 - 0.05f * static_cast<float>(i), 0.5f, 0});
    StepFrames(1);
  }
  EXPECT_TRUE(victim->hits.empty());

  // Centred below and beside the crate, so that the push has an upward part, which the velocity
  // check looks for.
  ExplosionData blast{crate->GetTransform()->Position() + Vector3(0.5f, -0.3f, 0), nullptr};
  crate->OnExplosion(blast);
  EXPECT_TRUE(crate->IsArmed());
  StepFrames(2);
  EXPECT_GT(crate->GetComponent<eng::Rigidbody>()->Velocity().y, 1);
}

TEST_F(DeadlyPhysicsTest, OnlyTimeSpentSlowCountsAndTurnOnRearms) {
  DeadlyPhysics* crate = Crate({0, 100, 0});
  StepSeconds(3);  // falling the whole time
  EXPECT_TRUE(crate->IsArmed());
  // Halts the fall in mid-air, so slow time starts to add up without any ground.
  crate->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
  StepSeconds(2.1);
  EXPECT_FALSE(crate->IsArmed());
  crate->TurnOn();
  EXPECT_TRUE(crate->IsArmed());
  // Together with the 2.1 seconds before, this is far beyond two, so the crate stays armed only if
  // turning it on also restarts the count.
  StepSeconds(1.9);
  EXPECT_TRUE(crate->IsArmed());
}

// The ground carries a victim component but no rigidbody, and that alone must keep the impact from
// being handed over.
TEST_F(DeadlyPhysicsTest, AnImpactOnSomethingWithoutABodyDoesNothing) {
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  TestVictim* statue = ground->AddComponent<TestVictim>();
  Crate({0, 2, 0});
  StepSeconds(1.5);
  EXPECT_TRUE(statue->hits.empty());
}

}  // namespace
