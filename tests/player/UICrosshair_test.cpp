#include "player/UICrosshair.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Screen.h"
#include "math/Ray.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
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
  eng::GameObject* target = eng::GameObject::Create("Target");
  target->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  // On a layer of its own, so the player's body and the scenery stay out of the ray.
  Utilities::SetLayer(target, "Enemy");
  const uint32_t mask = 1u << eng::ProjectSettings::NameToLayer("Enemy");
  // Targets straight ahead and off to the sides of the view, a few metres out.
  for (const eng::Vector3 offset :
       {eng::Vector3(0, 0, 6), eng::Vector3(1.2f, -0.8f, 5), eng::Vector3(-1, 1.5f, 8)}) {
    SCOPED_TRACE(offset.x);
    const eng::Vector3 at = main->GetTransform()->TransformPoint(offset);
    target->GetTransform()->SetPosition(at);
    const eng::Vector3 seen = main->WorldToScreenPoint(at);
    // The centre laid on the target by the anchors alone, as a layout would.
    const eng::Vector2 anchor(seen.x / screen.x, seen.y / screen.y);
    center->SetAnchorMin(anchor);
    center->SetAnchorMax(anchor);
    center->SetAnchoredPosition({0, 0});
    const eng::Vector2 point = crosshair->GetScreenPos();
    EXPECT_NEAR(point.x, seen.x, 0.5f);
    EXPECT_NEAR(point.y, seen.y, 0.5f);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(main->ScreenPointToRay(point), hit, 20, mask));
    EXPECT_EQ(hit.collider->GetGameObject(), target);
  }
}

}  // namespace
