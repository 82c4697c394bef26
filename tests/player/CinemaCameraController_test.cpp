/*
 * Checks which camera has the view as the zoom, the menus and the kill shot compete for it. The
 * tests act on the controller of a CameraRig, then read the priorities of the virtual cameras, the
 * field of view and the changes collected from the controller's static events. SetUp only builds
 * the rig; a test that needs the player's cameras calls Initialize, and the kill camera also needs
 * SetPlayer. Once the kill camera is running it holds the view, so a test that needs another one
 * builds a new rig.
 */
#include "player/CinemaCameraController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameFixture.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/CameraRig.h"

namespace {

using eng::Vector3;

class CinemaCameraControllerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rig = std::make_unique<test::CameraRig>();
    // Subscribed before any test calls Initialize, so the switch to the third-person view that it
    // makes is recorded too.
    changes = CinemaCameraController::onCamChange.Subscribe(
        [this](Cameras type) { changed.push_back(type); });
    zooms = CinemaCameraController::onZoomLevelsUpdate.Subscribe(
        [this](float fov, Cameras type) { zoomed.emplace_back(fov, type); });
  }

  std::unique_ptr<test::CameraRig> rig;
  std::vector<Cameras> changed;
  std::vector<std::pair<float, Cameras>> zoomed;
  // Members are destroyed in reverse order, so the connections go before the lists that their
  // callbacks write to.
  eng::ScopedConnection changes;
  eng::ScopedConnection zooms;
};

TEST_F(CinemaCameraControllerTest, TheThirdPersonViewUntilTheZoomPassesTheThreshold) {
  // The controller can be reached through The::Camera as soon as the rig exists; its view type
  // stays Default until Initialize.
  EXPECT_EQ(The::Camera.Get(), rig->controller);
  EXPECT_EQ(rig->controller->GetCurrentCamType(), Cameras::Default);
  const auto config = rig->Initialize();
  EXPECT_EQ(rig->controller->GetCurrentCamType(), Cameras::ThirdPerson);
  EXPECT_EQ(changed, std::vector<Cameras>{Cameras::ThirdPerson});
  // The chosen camera gets 11 and the other 10, in place of the 9 the rig gave the bullet camera.
  // The look camera serves both player views, so going from one to the other keeps the same
  // camera.
  EXPECT_EQ(rig->look->Priority(), 11);
  EXPECT_EQ(rig->bullet->Priority(), 10);
  EXPECT_EQ(rig->look->Follow(), config->lockTarget.Get());
  EXPECT_EQ(rig->controller->GetMainCam(), rig->spherical);

  // Exactly the threshold keeps the third-person view; anything below is the scope.
  rig->controller->ToFov(60);
  EXPECT_EQ(rig->controller->GetCurrentCamType(), Cameras::ThirdPerson);
  rig->controller->ToFov(59.9f);
  EXPECT_EQ(rig->controller->GetCurrentCamType(), Cameras::FirstPerson);
  EXPECT_EQ(rig->controller->GetFirstPersonFov(), 59.9f);
  // The correction is the current field of view as a share of the threshold of 60, here about
  // 0.998, so it shrinks as the view zooms in.
  EXPECT_FLOAT_EQ(rig->controller->GetFovMoveCorrection(), 59.9f / 60);
  EXPECT_EQ(changed, (std::vector<Cameras>{Cameras::ThirdPerson, Cameras::FirstPerson}));
  ASSERT_EQ(zoomed.size(), 2u);
  EXPECT_EQ(zoomed.back(), std::make_pair(59.9f, Cameras::FirstPerson));

  // A crosshair's extra zoom widens the most zoomed-in view and applies it.
  CinemaCameraController::onExtraFov.Raise(-4);
  // The new lower bound is applied at once: the view goes from 59.9 to 6 with no call to ToFov.
  EXPECT_EQ(config->minMaxZooms.x, 6);
  EXPECT_EQ(rig->controller->GetFirstPersonFov(), 6);
}

TEST_F(CinemaCameraControllerTest, MenusBorrowThePerspectiveCameraByCount) {
  // Two uses are open after these lines. The first, with true, blanks the main camera's culling
  // mask, and the second, with false, leaves it blank. The first release brings the mask back
  // while one use remains, and the second switches the perspective camera off.
  rig->controller->UsePerspectiveCam(true);
  rig->controller->UsePerspectiveCam(false);
  EXPECT_TRUE(rig->perspective->GetGameObject()->ActiveSelf());
  EXPECT_EQ(rig->main->CullingMask(), 0);
  rig->controller->ReleasePerspective(true);
  EXPECT_TRUE(rig->perspective->GetGameObject()->ActiveSelf());
  EXPECT_EQ(rig->main->CullingMask(), 0x7fff);
  rig->controller->ReleasePerspective(false);
  EXPECT_FALSE(rig->perspective->GetGameObject()->ActiveSelf());
  EXPECT_EQ(rig->controller->GetPerspectiveCamera(), rig->perspective);
}

// The bullet camera starts on the way from the player to 1.5 above the target: half the way for
// a target 2 units away, 95 percent for one 60 away. After the half-second zoom it is live, and no
// switch or zoom changes the view any more.
TEST_F(CinemaCameraControllerTest, TheKillCamFollowsTheVictim) {
  struct Case {
    float distance;
    float share;
  };
  for (const Case c : {Case{2, 0.5f}, Case{60, 0.95f}}) {
    SCOPED_TRACE(c.distance);
    // Each distance starts over with a new rig, because the kill camera of the case before would
    // still hold the view.
    NewProcess();
    rig = std::make_unique<test::CameraRig>();
    rig->Initialize();
    rig->controller->SetPlayer(rig->player, 1);
    eng::GameObject* victim = eng::GameObject::Create("Enemy");
    victim->GetTransform()->SetPosition(rig->player->Position() + Vector3{0, 0, c.distance});
    eng::Transform* body = eng::GameObject::Create("Body", victim->GetTransform())->GetTransform();
    // The camera looks at this body, 1.1 above the victim's root, while its starting place is
    // worked out from a point 1.5 above the root.
    body->SetLocalPosition({0, 1.1f, 0});
    rig->controller->KillCamSetup(victim->GetTransform(), body);
    EXPECT_TRUE(rig->controller->IsKillCamActive());
    const Vector3 from = rig->player->Position();
    const Vector3 to = victim->GetTransform()->Position() + Vector3{0, 1.5f, 0};
    // Measured from the player, the target point is (0, 1.5, 2) in the near case and half of it is
    // (0, 0.75, 1). In the far case 95 percent of (0, 1.5, 60) is (0, 1.425, 57).
    EXPECT_TRUE(Vector3::Approximately(rig->bullet->PosePosition(), from + (to - from) * c.share));
    EXPECT_EQ(rig->bullet->LookAt(), body);
    // The two steps lie on either side of the half second: 0.45 s is still too early, 0.55 s is
    // past it.
    StepSeconds(0.45);
    EXPECT_FALSE(rig->bullet->IsLive());
    StepSeconds(0.1);
    EXPECT_TRUE(rig->bullet->IsLive());
    EXPECT_NEAR(rig->controller->GetFirstPersonFov(), 62, 1e-3f);
    // Three ways to change the view, each of which must leave the field of view at 62. The
    // reported type stays ThirdPerson, although the bullet camera is the live one.
    rig->controller->SetFov(20);
    rig->controller->ChangeCam(Cameras::FirstPerson, 11);
    CinemaCameraController::onExtraFov.Raise(5);
    EXPECT_NEAR(rig->controller->GetFirstPersonFov(), 62, 1e-3f);
    EXPECT_EQ(rig->controller->GetCurrentCamType(), Cameras::ThirdPerson);
    EXPECT_TRUE(rig->bullet->IsLive());
  }
}

TEST_F(CinemaCameraControllerTest, NoKillCamWithoutAVictimAPlayerOrTheRemoteSwitch) {
  rig->Initialize();
  eng::Transform* victim = eng::GameObject::Create("Enemy")->GetTransform();
  // Each call lacks just one condition: first the player, then the victim, then the remote switch,
  // with the others met by that time.
  rig->controller->KillCamSetup(victim);
  EXPECT_FALSE(rig->controller->IsKillCamActive()) << "no player";
  rig->controller->SetPlayer(rig->player, 1);
  rig->controller->KillCamSetup(nullptr);
  EXPECT_FALSE(rig->controller->IsKillCamActive()) << "no victim";
  UseRemote({{"cinematic_kill_cam", 0}});
  rig->controller->KillCamSetup(victim);
  EXPECT_FALSE(rig->controller->IsKillCamActive()) << "switched off";
  // Longer than the half-second zoom, so a kill camera that had started after all would be live by
  // now.
  StepSeconds(1);
  EXPECT_FALSE(rig->bullet->IsLive());
}

}  // namespace
