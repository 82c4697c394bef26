/*
 * Flies the shipped drone over an enemy in a walled yard and checks its hops, heights and tilt,
 * its end when shot, its way down or up when the enemy dies or the game is won, and its propeller
 * sound. Every test calls Follow, which makes the enemy, then the drone, and attaches the one to
 * the other; simulated time then passes and the test reads the drone's state. The fixture keeps
 * the current pair in enemy and drone, and the position helpers read through drone, so Follow has
 * to come before them. Walls are followed by SyncTransforms, so that the drone's search for clear
 * spots meets them.
 */
#include "world/Drone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "audio/AudioPlayLog.h"
#include "core/GameEvents.h"
#include "core/Var.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/CinemaCameraController.h"
#include "player/Projectile.h"
#include "tween/Tweens.h"
#include "world/ActorScene.h"
#include "world/DeadlyPhysics.h"
#include "world/GemBox.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class DroneTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
    // The audio manager has to stand in the scene before Follow makes a drone, because the
    // propeller loop is expected in the play log as soon as Follow returns.
    const eng::Template* audio = eng::Resources::Load<eng::Template>("Prefabs/AudioManager");
    ASSERT_NE(audio, nullptr);
    eng::Instantiate(*audio);
    MakeYard(30);
  }

  // The shipped drone, following an enemy standing at `at`.
  Drone* Follow(const Vector3& at) {
    // A second call replaces both pointers but destroys nothing, so an earlier drone stays in the
    // scene unless the test removes it.
    enemy = MakeActor(at);
    const eng::Template* t = eng::Resources::Load<eng::Template>("Prefabs/Drone/Drone");
    EXPECT_NE(t, nullptr);
    drone = eng::Instantiate(*t, at, eng::Quaternion::identity())->GetComponent<Drone>();
    drone->AttachTo(enemy);
    return drone;
  }

  Vector3 Where() const { return drone->GetTransform()->Position(); }

  // Steps until the drone starts a hop (at most `seconds`).
  bool StepUntilHop(double seconds) {
    // Distance is taken from this one start point and not from frame to frame, so slow movement
    // adds up until it passes 0.01. Call it with the drone at rest, or the tail of an earlier hop
    // counts as a new one.
    const Vector3 from = Where();
    for (int i = 0; i < seconds * 60; ++i) {
      StepFrames(1);
      if (Vector3::Distance(Where(), from) > 0.01f) return true;
    }
    return false;
  }

  // Counts the logged plays whose clip name begins with the prefix: rfind from position 0 can
  // match nowhere but at the start.
  static size_t Plays(std::string_view prefix) {
    size_t n = 0;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries())
      n += play.clip.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  Actor* enemy = nullptr;
  Drone* drone = nullptr;
};

TEST_F(DroneTest, ItHoversAboveItsEnemyAndHopsToClearSpotsAroundIt) {
  Follow({15, 0, 15});
  EXPECT_EQ(Where(), Vector3(15, 6, 15));
  EXPECT_FLOAT_EQ(drone->InitialHeight(), 6);
  EXPECT_EQ(Plays("Audio/Clips/DroneLoop"), 1u);
  // A pillar beside the enemy: no hop ends in it.
  ActorScene::Wall("Pillar", {17, 5, 15}, {1, 10, 1});
  eng::Physics::SyncTransforms();
  int hops = 0;
  for (int i = 0; i < 8; ++i) {
    // This returns one frame into the hop, so the position read below is already on the way and
    // the time worked out from it is the time left.
    ASSERT_TRUE(StepUntilHop(2.5)) << "hop " << i + 1;
    const Vector3 to = drone->Target();
    const Vector3 centre{15, 6, 15};
    // The limit is measured from the hover point above the enemy and not from the last spot, so
    // eight hops in a row cannot carry the drone away.
    EXPECT_LE(Vector3::Distance(to, centre), Drone::kHopMax + 0.01f);
    EXPECT_TRUE(drone->CheckPosition(to));
    // It is there after the hop's time (distance / speed) and hovers.
    const float time = Vector3::Distance(Where(), to) / drone->speed;
    StepSeconds(time + 0.05);
    EXPECT_LT(Vector3::Distance(Where(), to), 0.05f);
    EXPECT_LT(
        eng::Quaternion::Angle(drone->GetTransform()->Rotation(), eng::Quaternion::identity()),
        0.5f);
    ++hops;
  }
  EXPECT_EQ(hops, 8);
}

TEST_F(DroneTest, AnEnemyOnARoofRaisesItsLowestHoverHeight) {
  // The block is 8 high around a centre at 4, so its top is at 8, where the enemy stands. The
  // lowest height is 1.5 above that, 9.5, and one raise of 1.5 gives 11.
  ActorScene::Wall("Roof", {15, 4, 15}, {6, 8, 6});
  eng::Physics::SyncTransforms();
  Follow({15, 8, 15});
  EXPECT_FLOAT_EQ(drone->InitialHeight(), 9.5f);
  // Right above his head that spot is not clear: raised once.
  EXPECT_EQ(Where(), Vector3(15, 11, 15));
}

TEST_F(DroneTest, AboveTheUsualCeilingItHopsAroundItsOwnHoverHeight) {
  ActorScene::Wall("Tower", {15, 7, 15}, {6, 14, 6});
  eng::Physics::SyncTransforms();
  Follow({15, 14, 15});
  EXPECT_FLOAT_EQ(drone->InitialHeight(), 15.5f);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(StepUntilHop(2.5)) << "hop " << i + 1;
    EXPECT_LE(Vector3::Distance(drone->Target(), {15, 15.5f, 15}), Drone::kHopMax + 0.01f);
    // Waits out the rest of the flight and a little more, so that the next StepUntilHop starts
    // from rest.
    StepSeconds(Vector3::Distance(Where(), drone->Target()) / drone->speed + 0.05);
  }
}

TEST_F(DroneTest, AHopTiltsByFourDegreesASecondOfFlightUpToThirty) {
  struct HopCase {
    float length;
    float tilt;
  };
  // At four degrees a second, 3 units flown in 3 seconds give 12 degrees; 10 units would give 40
  // and are held at 30.
  for (const HopCase c : {HopCase{3, 12}, HopCase{10, 30}}) {
    SCOPED_TRACE(c.length);
    Follow({5, 0, 5});
    eng::Tweens::KillTarget(drone);  // no hover timer in the way
    const Vector3 from = Where();
    drone->Reposition(from + Vector3{c.length, 0, 0}, true);
    const float time = c.length / drone->speed;
    // The flight is read in thirds: fully tilted after the first, level again after the second
    // while still short of the end, and arrived after the last. A lean towards +x is a negative
    // turn about z, so 12 degrees reads as 348.
    StepSeconds(time / 3);
    const eng::Quaternion tilted = drone->GetTransform()->Rotation();
    EXPECT_NEAR(eng::Quaternion::Angle(tilted, eng::Quaternion::identity()), c.tilt, 0.5f);
    // Leaning into the flight: about the axis across it.
    EXPECT_NEAR(std::abs(tilted.EulerAngles().z - 360 + c.tilt), 0, 0.5f);
    StepSeconds(time / 3);
    EXPECT_LT(
        eng::Quaternion::Angle(drone->GetTransform()->Rotation(), eng::Quaternion::identity()),
        0.5f);
    EXPECT_LT(Where().x, from.x + c.length - 0.01f);
    StepSeconds(time / 3 + 0.05);
    EXPECT_LT(Vector3::Distance(Where(), from + Vector3{c.length, 0, 0}), 0.01f);
    eng::Destroy(drone->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(DroneTest, ABlockedSpotIsRaisedThreeTimesAtMostThenTaken) {
  Follow({5, 0, 5});
  ActorScene::Wall("Low", {20, 1, 20}, {2, 2, 2});
  ActorScene::Wall("Tower", {25, 10, 25}, {2, 20, 2});
  eng::Physics::SyncTransforms();
  // Without flight the drone is at its spot at once, so no time is stepped. The low block reaches
  // up to 2, and 1 + 1.5 = 2.5 clears it; in the tower 1 + 3 x 1.5 = 5.5 is still inside.
  drone->Reposition({20, 1, 20}, false);
  EXPECT_EQ(Where(), Vector3(20, 2.5f, 20));  // one raise clears the low block
  drone->Reposition({25, 1, 25}, false);
  EXPECT_EQ(Where(), Vector3(25, 5.5f, 25));  // three raises, still inside: taken as it is
}

TEST_F(DroneTest, ShotDownItBlowsApartAndItsBoxPaysOnce) {
  Follow({15, 0, 15});
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  Var::save->gems = 0;
  Var::save->cooldowns.drone_cooldown = 0;
  // A Ref turns false once its object is destroyed, which is how the end of the box is seen below.
  const eng::Ref<GemBox> box = drone->box;
  ASSERT_TRUE(box);
  ProjectileHitData hit;
  hit.damage = 100;
  drone->OnHit(hit);
  drone->OnExplosion({});  // the same frame: nothing more to pay
  EXPECT_FALSE(drone->IsAlive());
  EXPECT_FALSE(drone->AliveCheck());
  EXPECT_EQ(Var::save->gems, config.drone_gems_box_reward);
  EXPECT_EQ(Var::save->cooldowns.drone_cooldown, config.drone_after_shot_cooldown);
  EXPECT_EQ(Plays("Audio/Clips/DroneExplosion"), 2u);  // its blast sound plays each time
  for (eng::Rigidbody* body : drone->GetComponentsInChildren<eng::Rigidbody>(true)) {
    // Destruction waits for the end of the frame, so the box's body is still found among the
    // children here.
    if (body->GetGameObject()->IsDestroyPending()) continue;  // the box
    EXPECT_FALSE(body->IsKinematic()) << body->Name();
    EXPECT_TRUE(body->UseGravity()) << body->Name();
    EXPECT_NE(body->GetComponent<DeadlyPhysics>(), nullptr) << body->Name();
  }
  EXPECT_FALSE(drone->GetComponent<eng::Animator>()->Enabled());
  const Vector3 before = Where();
  StepSeconds(4);
  EXPECT_FALSE(box);
  // The root stays where it was; the pieces below it are what falls.
  EXPECT_EQ(Where(), before);  // no hop after the end
  // Its pieces, blown up and apart, have fallen.
  for (eng::Rigidbody* body : drone->GetComponentsInChildren<eng::Rigidbody>(true))
    EXPECT_LT(body->GetTransform()->Position().y, before.y - 1) << body->Name();
  EXPECT_EQ(Var::save->gems, config.drone_gems_box_reward);
}

TEST_F(DroneTest, AShotBoxAloneLeavesTheDroneHopping) {
  Follow({15, 0, 15});
  GemBox* box = drone->box.Get();
  box->OnHit({});
  EXPECT_TRUE(box->Rewarded());
  EXPECT_TRUE(drone->IsAlive());
  // The animator needs frames to reach its new state, and the destroyed box needs one to go.
  StepFrames(2);
  EXPECT_EQ(drone->GetComponent<eng::Animator>()->GetCurrentAnimatorStateInfo(0).name, "BoxLost");
  EXPECT_FALSE(drone->box);
  EXPECT_TRUE(StepUntilHop(2.1));
}

TEST_F(DroneTest, WhenItsEnemyDiesItSettlesSlowlyToTheGround) {
  Follow({15, 0, 15});
  StepSeconds(0.1);
  enemy->SetDead(Actor::DeathCause::Body);
  enemy->GetTransform()->SetPosition({5, 0, 5});  // not below it: it comes down to the ground
  // The next look for a spot finds its enemy dead: it goes down, ten times slower than a hop.
  ASSERT_TRUE(StepUntilHop(2.1));
  const Vector3 start = Where();
  EXPECT_FALSE(drone->LookingForPath());
  // The way down ends 0.2 above the ground. From a height of 6 that is 5.8 units at a tenth of the
  // hop speed.
  const float time = (start.y - 0.2f) / drone->speed * 10;
  StepSeconds(time / 2);
  // Half the time gives half the way, so the descent is even: from 6 it is at 3.1 here.
  EXPECT_NEAR(Where().y, (start.y + 0.2f) / 2, 0.1f);
  StepSeconds(time / 2 + 0.1);
  EXPECT_NEAR(Where().y, 0.2f, 0.01f);
  StepSeconds(5);
  EXPECT_NEAR(Where().y, 0.2f, 0.01f);
}

TEST_F(DroneTest, OnAWinItClimbsAwayAndTheHoverTimerDoesNotCallItBack) {
  Follow({15, 0, 15});
  // Its hover timer runs from the first placing.
  StepSeconds(0.5);
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, {});
  const Vector3 from = Where();
  StepSeconds(4.6);
  EXPECT_NEAR(Where().y, from.y + Drone::kClimb, 0.01f);
  EXPECT_NEAR(Where().x, from.x, 0.01f);
  // Longer than the wait between hops, so a hover timer still running would have moved it by now.
  StepSeconds(5);
  EXPECT_NEAR(Where().y, from.y + Drone::kClimb, 0.01f);
  // A dead drone does not climb.
  Follow({5, 0, 5});
  drone->Explode();
  const Vector3 fallen = Where();
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, {});
  StepSeconds(1);
  EXPECT_EQ(Where(), fallen);
}

TEST_F(DroneTest, ItsPropellersAreLouderZoomedInAndSilentWithSoundsOff) {
  Follow({15, 0, 15});
  const eng::AudioSource* loop = nullptr;
  for (eng::AudioSource* source : eng::GameObject::FindObjectsOfType<eng::AudioSource>()) {
    if (source->IsPlaying() && source->Loop()) loop = source;
  }
  ASSERT_NE(loop, nullptr);
  CinemaCameraController::onZoomLevelsUpdate.Raise(5, Cameras::FirstPerson);
  EXPECT_FLOAT_EQ(loop->Volume(), 0.1f);
  CinemaCameraController::onZoomLevelsUpdate.Raise(61, Cameras::FirstPerson);
  EXPECT_FLOAT_EQ(loop->Volume(), 0.05f);
  GameEvents::onSoundChanged.Raise(false);
  EXPECT_FLOAT_EQ(loop->Volume(), 0);
  // A zoom change sets the volume anew, so it must look at the saved setting too, or it would
  // bring the sound back.
  Var::save->settings.sounds_enabled = false;
  CinemaCameraController::onZoomLevelsUpdate.Raise(5, Cameras::FirstPerson);
  EXPECT_FLOAT_EQ(loop->Volume(), 0);
  drone->GetGameObject()->SetActive(false);
  EXPECT_FALSE(loop->IsPlaying());
}

}  // namespace
