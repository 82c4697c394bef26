/*
 * Fires shots from bullet templates into small scenes and checks what they leave where they end:
 * impacts, sounds, stuck or falling bolts, a drifting trail, flashes and blasts. A test builds
 * walls or recording bodies, fires, then steps the engine, since the outcome appears only as the
 * simulation runs. Results are read from live objects found by name, from the audio log, and from
 * the hits and blasts that the fixture gathers through callbacks and events.
 */
#include "player/ProjectileHitEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/ArrowHitEffect.h"
#include "player/CameraRig.h"
#include "player/RailgunEffect.h"
#include "player/ShotFixture.h"
#include "world/Humanoid.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class ProjectileHitEffectTest : public test::ShotFixture {
 protected:
  void Fly(double seconds = 0.5) { StepSeconds(seconds); }

  // The bolt object of a crossbow shot (it outlives its projectile).
  GameObject* FireBolt(const Vector3& from = {0, 1, 0}) {
    // The object is taken at launch because landing strips the Projectile component, after which
    // `shot` could no longer lead to it.
    Projectile* shot = Fire("Prefabs/Bullets/Crossbow", from, Vector3::forward(), SourceGun());
    return shot->GetGameObject();
  }

  // Where the clips starting with `prefix` sounded, in order.
  static std::vector<Vector3> PlayedAt(const std::string& prefix) {
    std::vector<Vector3> at;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries()) {
      // With a start of 0, rfind can match only at index 0, which makes this a prefix test.
      if (play.clip.rfind(prefix, 0) == 0) at.push_back(play.position);
    }
    return at;
  }
};

TEST_F(ProjectileHitEffectTest, ABulletLeavesAnImpactTurnedLikeTheShotAndARicochet) {
  Wall({0, 1, 10}, {4, 4, 1});
  // The slant tells the shot's rotation from no rotation: plain forward has a dot product of about
  // 0.995 with it, well outside the 1e-5 tolerance below.
  const Vector3 direction = Vector3(0.1f, 0, 1).Normalized();
  Fire("Prefabs/Bullets/AWP", {0, 1, 0}, direction, SourceGun());
  Fly();
  const std::vector<GameObject*> impacts = Named("BulletImpact");
  ASSERT_EQ(impacts.size(), 1u);
  const eng::Transform* impact = impacts.front()->GetTransform();
  // The wall is 1 deep around z 10, so its near face is at 9.5.
  EXPECT_NEAR(impact->Position().z, 9.5f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(impact->Forward(), direction), 1, 1e-5f);
  const std::vector<Vector3> ricochets = PlayedAt("Audio/Clips/Ricochet");
  ASSERT_EQ(ricochets.size(), 1u);
  EXPECT_NEAR(Vector3::Distance(ricochets.front(), impact->Position()), 0, 1e-4f);
  StepSeconds(ProjectileHitEffect::kEffectLife);
  EXPECT_TRUE(Named("BulletImpact").empty());
}

TEST_F(ProjectileHitEffectTest, ABoltSticksInTheBodyPartItHitsAndMovesWithIt) {
  GameObject* person = GameObject::Create("Person");
  person->AddComponent<Humanoid>();
  // The near face of this box is at 6 - 0.15 = 5.85, where the bolt has to stop.
  GameObject* arm = Wall({0, 1, 6}, {0.3f, 0.3f, 0.3f}, "Enemy");
  arm->SetName("Arm");
  arm->GetTransform()->SetParent(person->GetTransform());
  arm->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  GameObject* bolt = FireBolt();
  Fly();
  EXPECT_EQ(bolt->GetComponent<Projectile>(), nullptr);
  EXPECT_EQ(bolt->GetComponent<eng::Rigidbody>(), nullptr);
  ASSERT_EQ(bolt->GetTransform()->Parent(), arm->GetTransform());
  EXPECT_NEAR(bolt->GetTransform()->Position().z, 5.85f, 0.01f);
  EXPECT_NEAR(bolt->GetTransform()->Forward().z, 1, 1e-3f);
  // The bolt hangs under the arm and the arm under the person, so moving the person from x 0 to 3
  // has to carry the bolt along.
  person->GetTransform()->SetPosition({3, 0, 0});
  EXPECT_NEAR(bolt->GetTransform()->Position().x, 3, 1e-4f);
  // Its own hits end with it: no hole on a person.
  EXPECT_TRUE(Named("Bullet_Hole #0").empty() || !Named("Bullet_Hole #0").front()->ActiveSelf());
}

TEST_F(ProjectileHitEffectTest, ABoltThatHitsAWallDropsFromIt) {
  Wall({0, 1, 6}, {4, 4, 0.2f});
  Wall({0, -2, 5}, {20, 2, 20}, "Ground");
  GameObject* bolt = FireBolt();
  // Kept short so that the height read below is close to the height of the hit, before the fall
  // has gone far.
  StepSeconds(0.1);
  EXPECT_EQ(bolt->GetComponent<Projectile>(), nullptr);
  ASSERT_EQ(Named("ArrowImpact").size(), 1u);
  // This collider is what the fallen bolt rests on, so it has to be enabled once the bolt comes
  // loose.
  auto* shaft = bolt->GetComponent<ArrowHitEffect>()->arrowCollider.Get();
  ASSERT_NE(shaft, nullptr);
  EXPECT_TRUE(shaft->Enabled());
  const float hitHeight = bolt->GetTransform()->Position().y;
  StepSeconds(1);
  EXPECT_LT(bolt->GetTransform()->Position().y, hitHeight - 0.5f);
  EXPECT_GT(bolt->GetTransform()->Position().y, -1.05f);  // on the ground, whose top is at -1
  EXPECT_FALSE(bolt->IsDestroyPending());
}

TEST_F(ProjectileHitEffectTest, ABoltWithoutAnEffectStaysWhereItHit) {
  // The empty path addresses the template's root object. Only the effect reference is cleared; the
  // rest comes from the Crossbow template.
  WriteContent("Prefabs/Bullets/PlainBolt", R"({"template": "Prefabs/Bullets/Crossbow",
      "overrides": [{"path": "", "component": "ArrowHitEffect", "fields": {"hitEffect": null}}]})");
  Wall({0, 1, 6}, {4, 4, 0.2f});
  GameObject* bolt = Fire("Prefabs/Bullets/PlainBolt", {0, 1, 0}, Vector3::forward(), SourceGun())
                         ->GetGameObject();
  StepSeconds(0.2);
  const Vector3 stopped = bolt->GetTransform()->Position();
  EXPECT_NEAR(stopped.z, 5.9f, 0.01f);
  StepSeconds(1);
  // Exact equality is meant: without an effect the bolt gets no fall, so not even a small drift is
  // allowed.
  EXPECT_EQ(bolt->GetTransform()->Position(), stopped);
  EXPECT_FALSE(bolt->GetComponent<ArrowHitEffect>()->arrowCollider->Enabled());
}

TEST_F(ProjectileHitEffectTest, TheRailgunLeavesItsTrailDriftingBehind) {
  Projectile* shot = Fire("Prefabs/Bullets/Railgun", {0, 1, 0}, Vector3::forward(), SourceGun());
  // Looked up before the first step, while the trail still belongs to the shot, so the pointer can
  // be followed through the detachment.
  const std::vector<GameObject*> trails = Named("Trail");
  ASSERT_EQ(trails.size(), 1u);
  GameObject* trail = trails.front();
  StepFrames(1);  // first update: detached
  EXPECT_EQ(trail->GetTransform()->Parent(), nullptr);
  auto* body = trail->GetComponent<eng::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_NEAR(body->Velocity().z, shot->speed / RailgunEffect::kTrailSlowdown, 1e-3f);
  StepSeconds(1);
  // At 120 units a second a sixtieth of a second is 2 units, so the tolerance of 3 allows for
  // about one frame of drift.
  EXPECT_NEAR(trail->GetTransform()->Position().z, 1.0f * 120, 3);
  StepSeconds(RailgunEffect::kTrailLife);
  EXPECT_TRUE(Named("Trail").empty());
}

TEST_F(ProjectileHitEffectTest, ARailgunShotFlashesAtEveryoneItPassesInItsLastStep) {
  // 600 a second: 12 units a step, cast over 13.2.
  Body("A", {0, 1, 4});
  Body("B", {0, 1, 7});
  Body("C", {0, 1, 10});
  Body("D", {0, 1, 30});
  // Taken as a baseline, because the count after the shot must show that hitting people adds no
  // ricochet.
  const size_t ricochets = PlayedAt("Audio/Clips/Ricochet").size();
  Fire("Prefabs/Bullets/Railgun", {0, 1, 0}, Vector3::forward(), SourceGun());
  // The first cast reaches A, B and C. D's near side, at 29.6, lies in what would be the third
  // step, so its absence shows that the shot ended with its first.
  StepFrames(3);
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Named("RailFlash").size(), 3u);
  EXPECT_EQ(PlayedAt("Audio/Clips/Ricochet").size(), ricochets);
  StepSeconds(RailgunEffect::kFlashLife + 0.1);
  EXPECT_TRUE(Named("RailFlash").empty());
  EXPECT_EQ(record.hits.size(), 3u);
}

TEST_F(ProjectileHitEffectTest, ARocketBlowsUpWhereItEnds) {
  Wall({0, 1, 10}, {4, 4, 1});
  // With radius 0.4 this body starts at x 0.6, beside the rocket's line, and is about 1.8 units
  // from the burst at z 9.5, so the blast is what reaches it.
  test::RecordingHittable* nearby = Body("Nearby", {1, 1, 8});
  (void)nearby;
  Fire("Prefabs/Bullets/Bazooka", {0, 1, 0}, Vector3::forward(), SourceGun());
  Fly(0.4);
  const std::vector<GameObject*> explosions = Named("Explosion");
  ASSERT_EQ(explosions.size(), 1u);
  const eng::Transform* explosion = explosions.front()->GetTransform();
  EXPECT_NEAR(explosion->Position().z, 9.5f, 0.05f);
  // Unlike a bullet's impact, the explosion isn't turned along the shot.
  EXPECT_EQ(explosion->Rotation(), eng::Quaternion::identity());
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts.front(), explosion->Position());
  EXPECT_EQ(record.explosions, (std::vector<std::string>{"Nearby"}));
}

// Near the player a rocket shakes the view with its own strength, and its blast adds its shake.
TEST_F(ProjectileHitEffectTest, ARocketShakesTheViewAndItsBlastShakesItAgain) {
  test::CameraRig rig;
  rig.Initialize();
  rig.controller->SetPlayer(rig.player, 1);
  const Vector3 from = rig.player->Position() + Vector3(0, 0, 1);
  Wall(from + Vector3(0, 0, 6), {4, 4, 1});
  Fire("Prefabs/Bullets/Bazooka", from, Vector3::forward(), SourceGun());
  // Stepping frame by frame stops in the very frame of the blast, before the shake fades further.
  // The cap of 30 makes a rocket that never bursts fail the assertion instead of looping forever.
  for (int i = 0; i < 30 && blasts.empty(); ++i)
    StepFrames(1);
  ASSERT_EQ(blasts.size(), 1u);
  // Shaken in the physics step; the fade has run for the rest of that frame.
  EXPECT_NEAR(rig.look->Noise().amplitudeGain, 2 + 0.5f, 0.1f);
}

TEST_F(ProjectileHitEffectTest, ARocketEndsOnTheFirstPersonItHits) {
  // The two spheres overlap, A reaching to 5.4 and B starting at 5.1, so one step could touch
  // both. The rocket still has to count just the nearer.
  Body("A", {0, 1, 5});
  Body("B", {0, 1, 5.5f});
  Fire("Prefabs/Bullets/Bazooka", {0, 1, 0}, Vector3::forward(), SourceGun());
  Fly(0.3);
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A"}));
  EXPECT_EQ(blasts.size(), 1u);
}

TEST_F(ProjectileHitEffectTest, ARocketWhoseEffectCarriesNoBlastLogsAndEnds) {
  WriteContent("Prefabs/Bullets/Dud", R"({"template": "Prefabs/Bullets/Bazooka", "overrides": [
      {"path": "", "component": "RocketHitEffect",
       "fields": {"hitEffect": "Prefabs/Effects/BulletImpact"}}]})");
  Wall({0, 1, 10}, {4, 4, 1});
  log.Clear();
  // The handle turns false once the projectile is destroyed, where a raw pointer would dangle.
  eng::Ref<Projectile> shot(Fire("Prefabs/Bullets/Dud", {0, 1, 0}, Vector3::forward()));
  Fly(0.4);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(blasts.empty());
  // The log was cleared just before firing, so this counts errors from the shot alone and shows
  // that the message isn't repeated.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no Explosive", eng::LogLevel::Error));
}

}  // namespace
