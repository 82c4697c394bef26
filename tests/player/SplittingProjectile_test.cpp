/*
 * Fires the triangle launcher's rocket, gives it locked targets and steps the game clock around
 * its split, about one second into the flight, when three homing seekers take its place. Each test
 * places its checks just before and just after a timed moment, so both an early and a late event
 * fail. Results are read from the seekers in the scene, the fixture's recorded blasts and the
 * count of played clips.
 */
#include "player/SplittingProjectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "player/HomingProjectile.h"
#include "player/LockableStandIn.h"
#include "player/ShotFixture.h"

namespace {

using eng::Vector3;

class SplittingProjectileTest : public test::ShotFixture {
 protected:
  // The triangle launcher's rocket from the origin along +z, with those targets locked.
  SplittingProjectile* Rocket(const std::vector<ILockable*>& targets) {
    auto* rocket = dynamic_cast<SplittingProjectile*>(
        Fire("Prefabs/Bullets/TriangleLauncher", {0, 1, 0}, Vector3::forward()));
    EXPECT_NE(rocket, nullptr);
    // A gtest ASSERT needs a function returning void, so the helper records the failure and
    // returns null by hand.
    if (rocket == nullptr) return nullptr;
    std::vector<eng::Ref<ILockable>> locked(targets.begin(), targets.end());
    rocket->SetDestinations(locked);
    return rocket;
  }

  static std::vector<HomingProjectile*> Seekers() {
    return eng::GameObject::FindObjectsOfType<HomingProjectile>();
  }
};

TEST_F(SplittingProjectileTest, ThreeLockedTargetsAreEachHitByASeeker) {
  const std::vector<test::LockableStandIn*> targets = {test::LockableStandIn::At({-20, 1, 130}),
                                                       test::LockableStandIn::At({0, 8, 140}),
                                                       test::LockableStandIn::At({25, 1, 120})};
  // The Ref turns false once the rocket is destroyed, which a raw pointer could not show.
  eng::Ref<SplittingProjectile> rocket(Rocket({targets[0], targets[1], targets[2]}));
  StepSeconds(0.95);
  ASSERT_TRUE(rocket);
  EXPECT_TRUE(Seekers().empty());
  StepSeconds(0.1);
  EXPECT_FALSE(rocket);
  const std::vector<HomingProjectile*> seekers = Seekers();
  ASSERT_EQ(seekers.size(), 3u);
  // Matched by index: seeker k must chase the k-th locked target, so lock order counts.
  for (size_t k = 0; k < seekers.size(); ++k)
    EXPECT_EQ(seekers[k]->Destination(), targets[k]);
  StepSeconds(6);
  ASSERT_EQ(blasts.size(), 3u);
  // The targets stand more than 20 units apart, so with a 1.5 unit radius no blast can count for
  // two of them.
  for (const test::LockableStandIn* target : targets) {
    const Vector3 at = target->GetTransform()->Position();
    EXPECT_TRUE(std::any_of(blasts.begin(), blasts.end(),
                            [&at](const Vector3& b) { return Vector3::Distance(b, at) < 1.5f; }))
        << at.x << " " << at.y << " " << at.z;
  }
}

TEST_F(SplittingProjectileTest, SurplusSplitPositionsChaseTheLastTarget) {
  struct Case {
    const char* name;
    int targets;
    std::vector<int> chased;
  };
  // Split position k takes target k while there is one, then the last: with two targets, positions
  // 0, 1, 2 chase 0, 1, 1.
  const Case cases[] = {{"one target", 1, {0, 0, 0}}, {"two targets", 2, {0, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ILockable*> targets;
    for (int k = 0; k < c.targets; ++k)
      targets.push_back(test::LockableStandIn::At({10.0f * k, 1, 120}));
    Rocket(targets);
    StepSeconds(1.05);
    const std::vector<HomingProjectile*> seekers = Seekers();
    ASSERT_EQ(seekers.size(), c.chased.size());
    for (size_t k = 0; k < seekers.size(); ++k)
      EXPECT_EQ(seekers[k]->Destination(), targets[static_cast<size_t>(c.chased[k])]);
    // Seekers() searches the whole scene, so leftovers from this case would spoil the next case's
    // count.
    for (HomingProjectile* seeker : seekers)
      eng::Destroy(seeker->GetGameObject());
    for (ILockable* target : targets)
      eng::Destroy(dynamic_cast<test::LockableStandIn*>(target)->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(SplittingProjectileTest, TheWarningSoundsHalfASecondBeforeTheSplit) {
  Rocket({test::LockableStandIn::At({0, 1, 150})});
  StepSeconds(0.45);
  EXPECT_EQ(Plays("Audio/Clips/TrianglePreSplit"), 0u);
  StepSeconds(0.1);
  EXPECT_EQ(Plays("Audio/Clips/TrianglePreSplit"), 1u);
  EXPECT_EQ(Plays("Audio/Clips/TriangleSplit"), 0u);
  StepSeconds(0.5);
  // One play for the whole split, not one for each seeker.
  EXPECT_EQ(Plays("Audio/Clips/TriangleSplit"), 1u);
}

TEST_F(SplittingProjectileTest, WithoutTargetsItFliesOnAsAPlainRocketInSilence) {
  eng::Ref<SplittingProjectile> rocket(Rocket({}));
  StepSeconds(1.5);
  EXPECT_TRUE(rocket);
  EXPECT_TRUE(Seekers().empty());
  EXPECT_EQ(Plays("Audio/Clips/TrianglePreSplit") + Plays("Audio/Clips/TriangleSplit"), 0u);
  // More than 90 units in 1.5 seconds means an average above 60 units per second.
  EXPECT_GT(rocket->GetTransform()->Position().z, 90);
}

TEST_F(SplittingProjectileTest, ARocketGoingEarlyLeavesAnotherRocketsTimersAlone) {
  eng::Ref<SplittingProjectile> first(Rocket({test::LockableStandIn::At({0, 1, 150})}));
  eng::Ref<SplittingProjectile> second(Rocket({test::LockableStandIn::At({5, 1, 150})}));
  StepSeconds(0.3);
  eng::Destroy(second->GetGameObject());
  // At 1.1 seconds the first rocket has split and the second, gone at 0.3, must add nothing: three
  // seekers, not six.
  StepSeconds(0.8);
  EXPECT_FALSE(second);
  EXPECT_FALSE(first);
  EXPECT_EQ(Seekers().size(), 3u);
  EXPECT_EQ(Plays("Audio/Clips/TriangleSplit"), 1u);
}

}  // namespace
