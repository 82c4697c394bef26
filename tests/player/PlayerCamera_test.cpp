/*
 * Checks the component that places a player spot's camera. GetCameraHolder builds a small tree of
 * child transforms when first asked, GetConfig works out the camera's limits from the pitch of
 * that tree and the spot's fields, and the editor actions rebuild the tree or point a spherical
 * camera at its holder.
 */
#include "player/PlayerCamera.h"

#include <gtest/gtest.h>

#include "camera/VirtualCamera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/SphericalCamera.h"
#include "support/EngineTest.h"

namespace {

using eng::LogLevel;
using eng::Vector2;
using eng::Vector3;

using PlayerCameraTest = test::EngineTest;

PlayerCamera* Spot() {
  return eng::GameObject::Create("PlayerSpot")->AddComponent<PlayerCamera>();
}

TEST_F(PlayerCameraTest, BuildsTheHolderTreeOnFirstNeed) {
  PlayerCamera* spot = Spot();
  EXPECT_EQ(spot->GetTransform()->Find("Cam"), nullptr);
  eng::Transform* holder = spot->GetCameraHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder, spot->GetTransform()->Find("Cam/Extra/Offset"));
  EXPECT_EQ(holder->Parent()->LocalPosition(), Vector3(0, 0.15f, 0));
  EXPECT_EQ(holder->LocalPosition(), Vector3(0, 0.85f, -2));
  EXPECT_EQ(spot->GetCameraHolder(), holder);
  // One child after repeated calls shows that the tree is built once.
  EXPECT_EQ(spot->GetTransform()->ChildCount(), 1);
}

// The limits lie around the rest pitch of "Cam/Extra": with the defaults 30 degrees of pitch and
// of yaw, zooming from 60 to 10 and the scope below 60.
TEST_F(PlayerCameraTest, TheConfigurationAroundTheRestPitch) {
  struct Case {
    float pitch;
    float panFov;
    float aspect;
    Vector2 min;
    Vector2 max;
  };
  // Yaw reaches panFov * aspect / 2 to each side, pitch panFov / 2 around the rest pitch. In the
  // last case that is 40 * 1.5 / 2 = 30 and 12 - 20 = -8 to 12 + 20 = 32. A rest pitch of 350
  // counts as -10, giving -25 to 5.
  const Case cases[] = {
      {0, 30, 1, {-15, -15}, {15, 15}},
      {20, 30, 1, {-15, 5}, {15, 35}},
      {350, 30, 1, {-15, -25}, {15, 5}},
      {12, 40, 1.5f, {-30, -8}, {30, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    PlayerCamera* spot = Spot();
    spot->panFov = c.panFov;
    spot->aspectRatio = c.aspect;
    spot->GetCameraHolder()->Parent()->SetLocalEulerAngles({c.pitch, 0, 0});
    const CameraConfig& config = *spot->GetConfig();
    EXPECT_NEAR(config.min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(config.min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(config.max.x, c.max.x, 1e-3f);
    EXPECT_NEAR(config.max.y, c.max.y, 1e-3f);
    EXPECT_EQ(config.fov, 60);
    EXPECT_EQ(config.minMaxZooms, Vector2(10, 60));
    EXPECT_EQ(config.offset, Vector3(0, 0.85f, -2));
    EXPECT_EQ(config.lockTarget.Get(), spot->GetCameraHolder());
  }
  PlayerCamera* spot = Spot();
  EXPECT_EQ(spot->GetConfig()->ToString(), "x: -15 to 15 y: -15 to 15");
  EXPECT_EQ(spot->GetConfig(), spot->GetConfig());
}

TEST_F(PlayerCameraTest, EditorActions) {
  PlayerCamera* spot = Spot();
  eng::Transform* old = spot->GetCameraHolder();
  // Tilted so that the rebuilt tree can be told from the old one by its level rotation.
  old->Parent()->SetLocalEulerAngles({30, 0, 0});
  spot->ReacreateTree();
  eng::Transform* holder = spot->GetCameraHolder();
  EXPECT_NE(holder, old);
  EXPECT_EQ(holder->Parent()->LocalRotation(), eng::Quaternion::identity());

  spot->DisplayCamera();
  EXPECT_TRUE(log.Contains("No spherical cam found add prefab to scene", LogLevel::Error));
  eng::GameObject* look = eng::GameObject::Create("Look");
  auto* vcam = look->AddComponent<eng::VirtualCamera>();
  look->AddComponent<SphericalCamera>();
  // With a spherical camera present, the virtual camera on the same object follows the holder of
  // the rebuilt tree.
  spot->DisplayCamera();
  EXPECT_EQ(vcam->Follow(), holder);
  EXPECT_EQ(vcam->Priority(), 12);
}

}  // namespace
