/*
 * Checks that aiming and shooting agree on one point. A target at a known offset from the main
 * camera is projected to the screen, the crosshair's centre is laid there, and both the position
 * the crosshair reports and the direction of the shot must lead back to the target.
 */
#include "player/UICrosshair.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/The.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "player/Controls.h"
#include "player/PlayScene.h"
#include "player/UICrosshairSet.h"
#include "ui/RectTransform.h"

namespace {

using UICrosshairTest = test::PlayScene;

TEST_F(UICrosshairTest, AShotAtAKnownTargetLeavesThroughTheCentreAsTheInterfaceCameraShowsIt) {
  StartLevel();
  MakePlayer();
  eng::GameObject* ui = eng::GameObject::Find("UI");
  ASSERT_NE(ui, nullptr);
  eng::GameObject* parent = eng::GameObject::Create("TestCrosshairs", ui->GetTransform());
  auto* stretched = parent->AddComponent<eng::RectTransform>();
  // Stretched over its whole parent with no size of its own, so an anchor fraction inside it is
  // the same fraction of the screen.
  stretched->SetAnchorMin({0, 0});
  stretched->SetAnchorMax({1, 1});
  stretched->SetSizeDelta({0, 0});
  UICrosshairSet set(parent->GetTransform());
  set.UpdateCrosshairs(player->CurrentGun());
  set.UpdateCrosshair(Cameras::FirstPerson);
  UICrosshair* crosshair = set.GetCrosshair(Cameras::FirstPerson);
  ASSERT_NE(crosshair, nullptr);
  auto* center = crosshair->crossHairCenter->GetGameObject()->GetComponent<eng::RectTransform>();
  ASSERT_NE(center, nullptr);
  const eng::Camera* main = eng::Camera::Main();
  ASSERT_NE(main, nullptr);
  const eng::Vector2 screen(static_cast<float>(eng::Screen::Width()),
                            static_cast<float>(eng::Screen::Height()));
  ASSERT_NE(The::Camera.Get(), nullptr);
  // GetCrosshair() without a view asks the camera rig which one is live, so the rig has to be
  // switched as well as the set.
  The::Camera->ChangeCam(Cameras::FirstPerson, 11);
  EXPECT_EQ(set.GetCrosshair(), crosshair);
  eng::Vector3 shot;
  // The handler writes to a local by reference. The connection is declared after it and so ends
  // first.
  eng::ScopedConnection shots =
      Controls::onShoot.Subscribe([&shot](const eng::Vector3& direction) { shot = direction; });
  // Targets straight ahead and off to the sides of the view, a few metres out.
  for (const eng::Vector3 offset :
       {eng::Vector3(0, 0, 6), eng::Vector3(1.2f, -0.8f, 5), eng::Vector3(-1, 1.5f, 8)}) {
    SCOPED_TRACE(offset.x);
    const eng::Vector3 target = main->GetTransform()->TransformPoint(offset);
    const eng::Vector3 seen = main->WorldToScreenPoint(target);
    // The centre laid on the target by the anchors alone, as a layout would.
    const eng::Vector2 anchor(seen.x / screen.x, seen.y / screen.y);
    center->SetAnchorMin(anchor);
    center->SetAnchorMax(anchor);
    center->SetAnchoredPosition({0, 0});
    const eng::Vector2 point = crosshair->GetScreenPos();
    EXPECT_NEAR(point.x, seen.x, 0.5f);
    EXPECT_NEAR(point.y, seen.y, 0.5f);
    // The direction is read right after this call, so the event has to be raised within Shoot.
    ASSERT_TRUE(player->Shoot(*set.GetCrosshair(), 0));
    const eng::Vector3 toTarget = (target - main->GetTransform()->Position()).Normalized();
    EXPECT_NEAR(eng::Vector3::Angle(shot, toTarget), 0, 0.05f);
  }
}

}  // namespace
