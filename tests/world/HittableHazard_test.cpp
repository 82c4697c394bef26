/*
 * Shows when a hittable hazard runs its actions, and what that does in the shipped hanging load.
 * The first test feeds hits and blasts straight to the component and compares a running count kept
 * by the fixture. The second fires a real bullet at the chain and follows the load through
 * physics: released, armed, landing on a victim that records each force.
 */
#include "world/HittableHazard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/IPhysicsKillable.h"
#include "player/ShotFixture.h"
#include "world/DeadlyPhysics.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Counts what strikes it.
class Victim : public eng::Behaviour, public IPhysicsKillable {
  ENG_OBJECT(Victim, eng::Behaviour)

 public:
  // Keeps the blows in order of arrival, so the test can judge the first impact apart from later
  // contacts.
  void OnPhysicsHit(const DeadlyPhysicsData& data) override { forces.push_back(data.hitForce); }
  std::vector<Vector3> forces;
};

class HittableHazardTest : public test::ShotFixture {
 protected:
  HittableHazard* Hazard(int health, bool repeatable) {
    GameObject* g = Wall({0, 3, 0}, {0.2f, 1, 0.2f}, "Hittable");
    auto* hazard = g->AddComponent<HittableHazard>();
    hazard->health = health;
    hazard->repeatable = repeatable;
    // The listener adds to the fixture's counter, which outlives a single hazard, so a test that
    // makes several must set it back to 0 for each.
    hazard->actions.AddListener([this] { ++activations; });
    return hazard;
  }

  static ProjectileHitData Damage(int damage) {
    ProjectileHitData hit;
    hit.damage = damage;
    return hit;
  }

  int activations = 0;
};

TEST_F(HittableHazardTest, AHazardGivesWayOnceItsHealthIsBelowZero) {
  struct HitCase {
    const char* what;
    int health;
    bool repeatable;
    // Damage of each hit; 0 is a blast.
    std::vector<int> hits;
    // Activations after each.
    std::vector<int> after;
  };
  const std::vector<HitCase> cases = {
      {"a hit of 1 leaves health 1 at 0, the next one gives way", 1, false, {1, 1}, {0, 1}},
      {"a hit of 2 gives way at once", 1, false, {2}, {1}},
      {"given way once, it never runs again", 1, false, {2, 5, 0, 1}, {1, 1, 1, 1}},
      {"a blast gives way whatever the health", 100, false, {0, 50}, {1, 1}},
      {"a repeatable one runs at every later hit and blast", 1, true, {2, 1, 0, 1}, {1, 2, 3, 4}},
      {"a repeatable one waits for its health all the same", 3, true, {2, 1, 1}, {0, 0, 1}},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    activations = 0;
    HittableHazard* hazard = Hazard(c.health, c.repeatable);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      // Health goes down by the damage and must drop below 0: with health 3 and hits 2, 1, 1 it
      // reads 1, 0, -1, so only the third hit activates. A blast skips that count.
      if (c.hits[i] == 0) {
        hazard->OnExplosion({});
      } else {
        hazard->OnHit(Damage(c.hits[i]));
      }
      EXPECT_EQ(activations, c.after[i]) << "after hit " << i + 1;
    }
    eng::Destroy(hazard->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(HittableHazardTest, AShotChainDropsItsArmedLoadOnWhoStandsBelowAndLeavesSparks) {
  const eng::Template* t = eng::Resources::Load<eng::Template>("Prefabs/Props/HangingLoad");
  ASSERT_NE(t, nullptr);
  GameObject* rig = eng::Instantiate(*t, {0, 4, 0}, eng::Quaternion::identity());
  GameObject* victim = Wall({0, 0.5f, 0}, {1, 1, 1}, "Enemy");
  auto* body = victim->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, the victim stays in place under the load instead of being moved
  // by it.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* struck = victim->AddComponent<Victim>();
  Wall({0, -0.5f, 0}, {10, 1, 10}, "Ground");

  eng::Rigidbody* load = nullptr;
  DeadlyPhysics* deadly = nullptr;
  for (eng::Transform* child : rig->GetTransform()->Children()) {
    if (child->GetGameObject()->Name() != "Load") continue;
    // The parts are looked up by the child's name, so renaming "Load" in the prefab stops the test
    // at the asserts below.
    load = child->GetGameObject()->GetComponent<eng::Rigidbody>();
    deadly = child->GetGameObject()->GetComponent<DeadlyPhysics>();
  }
  ASSERT_NE(load, nullptr);
  ASSERT_NE(deadly, nullptr);
  StepSeconds(3);  // hanging still, it disarms
  EXPECT_FALSE(deadly->IsArmed());
  EXPECT_EQ(load->GetTransform()->Position(), Vector3(0, 4, 0));

  // The aim is 1.2 above the rig's origin, at height 5.2, well clear of the load's own position at
  // 4.
  const Vector3 chain = rig->GetTransform()->Position() + Vector3{0, 1.2f, 0};
  Fire("Prefabs/Bullets/AWP", chain - Vector3(0, 0, 3), Vector3::forward(), SourceGun());
  StepFrames(3);
  EXPECT_FALSE(load->IsKinematic());
  EXPECT_TRUE(deadly->IsArmed());
  EXPECT_EQ(Named("HitSparks").size(), 1u);
  EXPECT_TRUE(hitEvents.size() == 1u && !hitEvents[0].miss);  // the chain stopped the shot
  StepSeconds(1.5);
  ASSERT_FALSE(struck->forces.empty());
  // The blow has to exceed 4, the force that a humanoid still survives in its own tests.
  EXPECT_GT(struck->forces.front().Magnitude(), 4);
  StepSeconds(4);
  EXPECT_TRUE(Named("HitSparks").empty());
}

}  // namespace

ENG_REGISTER(Victim)
