/*
 * Checks a gun's laser sight: which camera aims it, where its line and dot end, and when they
 * show. Tests build a player holding the Sport gun, move the main camera or raise a camera change,
 * step a frame, then read the line renderer and the target object. The last camera change, the
 * hands camera, the player's ability to shoot and a lasting shutdown all bear on visibility, so a
 * test switches the hands camera off when the player's state should decide.
 */
#include "player/LaserPointer.h"

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/save/Arsenal.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "player/HandsView.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "world/AIDirector.h"

namespace {

using eng::Vector3;

TEST(LaserPointerMask, LeavesOutThePlayerTheSoundCatcherAndBullets) {
  // Flipping the bits of -137217 gives 137216 = 131072 + 4096 + 2048, so exactly bits 17, 12 and
  // 11 are left out, one for each of the three layers.
  EXPECT_EQ(static_cast<int32_t>(LaserPointer::kLayerMask), -137217);
}

class LaserPointerTest : public test::HandsView {
 protected:
  // The level's director and a player holding the shipped gun with a laser sight.
  void MakePlayer() {
    eng::GameObject::Create("AIDirector")->AddComponent<AIDirector>();
    // A save that has the family's first gun and picked the sport rifle after it.
    for (const Gun::Type type : {Gun::Type::M4A1, Gun::Type::Sport})
      Var::save->arsenal.UnlockGun(type, *resources->GetGunData(type));
    eng::GameObject* body = eng::GameObject::Create("player");
    body->GetTransform()->SetPosition({0.3f, -0.4f, 0});
    player = body->AddComponent<Player>();
    player->Initialize(ShootingMode::Automatic, SniperShootingRange::Short);
    ASSERT_NE(player->CurrentGun(), nullptr);
    ASSERT_EQ(player->CurrentGun()->GunType(), Gun::Type::Sport);
    // Passing true also finds a sight whose object is switched off.
    pointer = player->CurrentGun()->GetComponentInChildren<LaserPointer>(true);
    ASSERT_NE(pointer, nullptr);
    StepFrames(1);
  }

  // Shown and Hidden each ask for the dot and the line together, so a sight with only one of them
  // on fails both.
  bool Shown() const {
    return pointer->target->ActiveSelf() && pointer->GetComponent<eng::LineRenderer>()->Enabled();
  }
  bool Hidden() const {
    return !pointer->target->ActiveSelf() && !pointer->GetComponent<eng::LineRenderer>()->Enabled();
  }
  // Raises the event directly, so the sight reacts without a real camera switch.
  static void Change(Cameras cam) { CinemaCameraController::onCamChange.Raise(cam); }

  Player* player = nullptr;
  LaserPointer* pointer = nullptr;
};

TEST_F(LaserPointerTest, WithoutAPlayerItNeitherMovesNorShows) {
  Gun* gun = MakeGun(Gun::Type::Sport);
  pointer = gun->GetComponentInChildren<LaserPointer>(true);
  ASSERT_NE(pointer, nullptr);
  handsCam->GetGameObject()->SetActive(false);
  Wall(10);
  StepFrames(3);
  const auto* line = pointer->GetComponent<eng::LineRenderer>();
  // The wall gives the sight something to hit, yet the line's end and the dot keep their zero
  // positions, as there is no player.
  EXPECT_EQ(line->GetPosition(1), Vector3::zero());
  EXPECT_EQ(pointer->target->GetTransform()->LocalPosition(), Vector3::zero());
  // The event shuts the sight down even when it carries no actor.
  GameEvents::onActorEscaped.Raise(nullptr);
  StepFrames(1);
  EXPECT_TRUE(pointer->shutDown);
  EXPECT_TRUE(Hidden());
}

TEST_F(LaserPointerTest, ThePlayersGunAimsWithTheMainCameraTheHandsCopyWithTheHandsCamera) {
  MakePlayer();
  // Is1stPerson answers true for the gun the player holds and false for the copy shown in the
  // hands.
  EXPECT_TRUE(pointer->Is1stPerson());
  EXPECT_EQ(pointer->UseCam(), main);
  FirstPersonHands* hands = MakeHands("FirstPersonHands");
  hands->SetGun(player->CurrentGun());
  StepFrames(1);
  const auto* copy = hands->GetCurrentGun()->GetComponentInChildren<LaserPointer>(true);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Is1stPerson());
  EXPECT_EQ(copy->UseCam(), handsCam);
}

TEST_F(LaserPointerTest, TheDotSitsWhereTheScreenCentrePointsWithinAHundredUnits) {
  MakePlayer();
  struct Case {
    const char* name;
    float wall;
    std::string_view layer;
    bool hits;
  };
  const Case cases[] = {
      {"nothing ahead", 0, "Default", false},
      {"a wall", 30, "Default", true},
      {"a wall past the reach", 120, "Default", false},
      {"a bullet", 30, "Bullet", false},
  };
  main->GetTransform()->SetPosition({0, 2, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* wall = c.wall > 0 ? Wall(c.wall, c.layer) : nullptr;
    // The near face ends up at the given distance: a wall at 30 is centred at 30.5.
    if (wall != nullptr) wall->GetTransform()->SetPosition({0, 2, c.wall + 0.5f});
    StepFrames(1);
    const Vector3 end = c.hits ? Vector3(0, 2, c.wall) : Vector3(0, 2, LaserPointer::kMissLength);
    const auto* line = pointer->GetComponent<eng::LineRenderer>();
    const eng::Transform* dot = pointer->target->GetTransform();
    // The line starts at the parent of the sight, while the dot's direction below is measured from
    // the sight itself.
    EXPECT_NEAR((line->GetPosition(0) - pointer->GetTransform()->Parent()->Position()).Magnitude(),
                0, 1e-4f);
    EXPECT_NEAR((line->GetPosition(1) - end).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR((dot->Position() - end).Magnitude(), 0, 1e-3f);
    if (c.hits) {
      const Vector3 look = (end - pointer->GetTransform()->Position()).Normalized();
      EXPECT_NEAR((dot->Forward() - look).Magnitude(), 0, 1e-3f);
    }
    if (wall != nullptr) eng::Destroy(wall);
    StepFrames(1);
  }
}

TEST_F(LaserPointerTest, ShowsOnlyInTheThirdPersonViewAndWhileThePlayerCanShoot) {
  MakePlayer();
  // The scope view: the hands camera is on and the player's own sight follows the view.
  Change(Cameras::FirstPerson);
  StepFrames(1);
  EXPECT_TRUE(Hidden());
  Change(Cameras::ThirdPerson);
  StepFrames(1);
  EXPECT_TRUE(Shown());
  // Without the hands view the reload decides.
  handsCam->GetGameObject()->SetActive(false);
  Gun* gun = player->CurrentGun();
  // An empty gun leaves the player unable to shoot, which hides the sight though the third-person
  // view is still the last one chosen.
  while (!gun->IsEmpty())
    gun->RemoveBullet();
  StepFrames(1);
  EXPECT_TRUE(Hidden());
  gun->Reload();
  StepFrames(1);
  EXPECT_TRUE(Shown());
  ProjectileHitData kill;
  // Far more damage than the player can take. The gun is loaded again by now, so it is the death
  // that hides the sight.
  kill.damage = 1000000;
  player->OnHit(kill);
  StepFrames(1);
  EXPECT_TRUE(Hidden());
}

TEST_F(LaserPointerTest, OnceAnActorEscapesItStaysHiddenThroughCameraChanges) {
  MakePlayer();
  Change(Cameras::ThirdPerson);
  StepFrames(1);
  ASSERT_TRUE(Shown());
  // Calls the shutdown directly; it must hide the sight at once, before a frame passes.
  pointer->ShutDown(nullptr);
  EXPECT_TRUE(Hidden());
  // With the hands camera on, only the camera change decides.
  for (const Cameras cam : {Cameras::FirstPerson, Cameras::ThirdPerson}) {
    Change(cam);
    // Checked straight after the event and again after two frames, since either the camera change
    // or the frame update could bring the sight back.
    EXPECT_TRUE(Hidden()) << static_cast<int>(cam);
    StepFrames(2);
    EXPECT_TRUE(Hidden()) << static_cast<int>(cam);
  }
  // Now the player's state would decide, and this player could still shoot, so only the shutdown
  // keeps the sight hidden.
  handsCam->GetGameObject()->SetActive(false);
  StepFrames(2);
  EXPECT_TRUE(Hidden());
}

}  // namespace
