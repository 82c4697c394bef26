/*
 * Checks how homing projectiles steer and when they end. The first tests fire shipped templates
 * directly through the shot fixture, step time, then read heading, velocity and the list of blast
 * positions; the last plays the whole scene, where the player's own shot launches the rocket. A
 * projectile can be gone after any step, so tests watch it through an eng::Ref, which turns false
 * when the object goes, and use the raw pointer only while that Ref holds.
 */
#include "player/HomingProjectile.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "player/Controls.h"
#include "player/LockableStandIn.h"
#include "player/PlayScene.h"
#include "player/ShotFixture.h"
#include "player/UICrosshair.h"

namespace {

using eng::Vector3;

class HomingProjectileTest : public test::ShotFixture {
 protected:
  // A seeker of the shipped template at `from`, first flying along `direction`, chasing `target`.
  HomingProjectile* Seeker(const Vector3& from, const Vector3& direction, ILockable* target) {
    auto* seeker =
        dynamic_cast<HomingProjectile*>(Fire("Prefabs/Bullets/Base/Seeker", from, direction));
    // ASSERT_NE works only in a void function, so a template of another projectile class is
    // reported here and the null goes back to the caller.
    EXPECT_NE(seeker, nullptr);
    if (seeker != nullptr) seeker->SetDestination(target);
    return seeker;
  }

  // The main camera at `at`, looking along `forward`.
  static eng::Camera* MainCamera(const Vector3& at, const Vector3& forward) {
    eng::GameObject* g = eng::GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    g->GetTransform()->SetPositionAndRotation(at, eng::Quaternion::LookRotation(forward));
    return g->AddComponent<eng::Camera>();
  }
};

TEST_F(HomingProjectileTest, ASeekerFliesOnAlmostStraightThenCurlsOntoItsTarget) {
  // Off to the right of its first heading.
  test::LockableStandIn* target = test::LockableStandIn::At({8, 1, 40});
  HomingProjectile* seeker = Seeker({0, 1, 0}, Vector3::forward(), target);
  ASSERT_NE(seeker, nullptr);
  eng::Ref<HomingProjectile> alive(seeker);
  StepSeconds(0.1);
  ASSERT_TRUE(alive);
  // The target lies atan(8 / 40), about 11 degrees, off the first heading, so a seeker that turned
  // straight onto it would break the 3 degree limit.
  EXPECT_LT(Vector3::Angle(seeker->GetTransform()->Forward(), Vector3::forward()), 3);
  EXPECT_NEAR(Vector3::Angle(seeker->GetVelocity(), seeker->GetTransform()->Forward()), 0, 0.1f);
  // The Ref ends the loop as soon as the seeker goes; the cap of 300 frames keeps a seeker that
  // never arrives from hanging the test.
  for (int i = 0; i < 60 * 5 && alive; ++i)
    StepFrames(1);
  EXPECT_FALSE(alive);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LT(Vector3::Distance(blasts[0], target->ReturnTarget()), 1.5f);
}

TEST_F(HomingProjectileTest, ASeekerEndsWhenItsTargetIsCloseOrGone) {
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 target;
    bool targetAlive;
    // Whether the seeker has blown up and gone within two frames of its launch.
    bool ended;
  };
  const Case cases[] = {
      {"0.4 units away", {0, 1, 0}, {0, 1, 0.4f}, true, true},
      {"its target dead", {0, 1, 0}, {0, 1, 30}, false, true},
      // Born far from the origin, as a split far down range: its range counts from there.
      {"born 300 units out", {300, 1, 0}, {300, 1, 60}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's list keeps growing, so it is emptied to count the blasts of this case alone.
    blasts.clear();
    test::LockableStandIn* target = test::LockableStandIn::At(c.target);
    target->alive = c.targetAlive;
    eng::Ref<HomingProjectile> seeker(Seeker(c.from, Vector3::forward(), target));
    StepFrames(2);
    EXPECT_EQ(!seeker, c.ended);
    EXPECT_EQ(blasts.size(), c.ended ? 1u : 0u);
    if (seeker) eng::Destroy(seeker->GetGameObject());
    eng::Destroy(target->GetGameObject());
    // Destruction takes effect with the next frame, so one passes before the next case starts.
    StepFrames(1);
  }
}

TEST_F(HomingProjectileTest, AGuidedRocketFliesWhereTheCameraLooksAndBlowsUpAfterItsLife) {
  // The camera looks to the right of the launch, at a wall 40 units out.
  eng::Camera* aim = MainCamera({0, 1, 0}, Vector3::right());
  Wall({40, 1, 0}, {1, 20, 20});
  auto* rocket = dynamic_cast<HomingProjectile*>(
      Fire("Prefabs/Bullets/SciFiLauncher", {0, 1, 0}, Vector3::forward()));
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->homingType, HomingProjectile::HomingType::Point);
  eng::Ref<HomingProjectile> alive(rocket);
  StepSeconds(0.1);
  ASSERT_TRUE(alive);
  // The wall is 1 thick and centred at x = 40, which puts its near face at 40 - 0.5 = 39.5.
  const Vector3 wallPoint(39.5f, 1, 0);
  EXPECT_LT(Vector3::Angle(rocket->GetVelocity(), wallPoint - rocket->GetTransform()->Position()),
            1);
  for (int i = 0; i < 60 * 3 && alive; ++i)
    StepFrames(1);
  EXPECT_FALSE(alive);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LT(Vector3::Distance(blasts[0], wallPoint), 1.5f);

  // With nothing under the aim within reach it follows the camera's forward, and its life ends
  // it in the air.
  blasts.clear();
  // The first camera loses the tag before the second is made, so just one of them carries it.
  aim->GetGameObject()->SetTag("Untagged");
  // Points away from the wall and about 11 degrees upwards.
  eng::Camera* sky = MainCamera({0, 1, 0}, Vector3(-1, 0.2f, 0).Normalized());
  rocket = dynamic_cast<HomingProjectile*>(
      Fire("Prefabs/Bullets/SciFiLauncher", {0, 1, 0}, Vector3::forward()));
  // Were the cast to give null, the Ref would be false and the assertion after the step would stop
  // the test.
  alive = rocket;
  StepSeconds(1.9);
  ASSERT_TRUE(alive);
  EXPECT_LT(Vector3::Angle(rocket->GetVelocity(), sky->GetTransform()->Forward()), 1);
  // Alive at 1.9 seconds and gone at 2.1, so its life ends between the two, and it leaves a blast
  // though it hit nothing.
  StepSeconds(0.2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(blasts.size(), 1u);
}

}  // namespace

namespace {

using GuidedRocketTest = test::PlayScene;

TEST_F(GuidedRocketTest, WhileOneFliesThePlayerCannotFireAndItsBulletIsSpentWhenItGoes) {
  StartGame();
  Arsenal& arsenal = Var::save->arsenal;
  // The choice is made before MakePlayer, because the player it makes is expected to hold the
  // selected launcher.
  arsenal.UnlockGun(Gun::Type::Bazooka, *The::Resources->GetGunData(Gun::Type::Bazooka));
  arsenal.SelectGunForCategory(Gun::Category::Explosive, Gun::Type::SciFiLauncher);
  Var::SaveGame();
  // Comes before MakePlayer, which looks for the player's spot in the loaded scene, and also sets
  // the controls read below.
  StartLevel();
  MakePlayer(ShootingMode::Explosive);
  Gun* gun = player->CurrentGun();
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->GunType(), Gun::Type::SciFiLauncher);
  const UICrosshair* sight = The::Controls->GetCrosshair();
  ASSERT_NE(sight, nullptr);
  const int before = gun->Bullets();
  ASSERT_TRUE(player->Shoot(*sight, 0));
  const std::vector<HomingProjectile*> flying =
      eng::GameObject::FindObjectsOfType<HomingProjectile>();
  ASSERT_EQ(flying.size(), 1u);
  eng::Ref<HomingProjectile> rocket(flying.front());
  // Its life (or a hit) ends it; till then the fire holds and the shot is not counted.
  int held = 0;
  for (int i = 0; i < 60 * 3 && rocket; ++i) {
    // Both conditions must hold in the same frame to count, and they are read before the step
    // because the rocket may go during it.
    held += !controls->CanShoot() && gun->Bullets() == before ? 1 : 0;
    StepFrames(1);
  }
  EXPECT_GT(held, 0);
  EXPECT_FALSE(rocket);
  StepFrames(2);
  EXPECT_EQ(gun->Bullets(), before - 1);
  // The spent bullet may have started a reload, so either state is accepted.
  EXPECT_TRUE(controls->CanShoot() || player->IsReloading());
}

}  // namespace
