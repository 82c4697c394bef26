#include "player/SphericalCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "camera/InputAxis.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "engine/Time.h"
#include "math/Mathf.h"
#include "player/CameraRig.h"
#include "world/ObjectivesStatus.h"

namespace {

using eng::Vector3;

constexpr float kFrame = 1.0f / 60;

class SphericalCameraTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    rig = std::make_unique<test::CameraRig>();
  }

  // Each frame's look update with the axes reading `x` and `y`.
  void Look(float x, float y, int frames) {
    eng::InputAxis::SetHook(
        [x, y](std::string_view axis) { return axis == SphericalCamera::kAxisX ? x : y; });
    for (int i = 0; i < frames; ++i)
      rig->controller->GameUpdate(kFrame);
  }
  float Pitch() const { return eng::Mathf::DeltaAngle(0, rig->Pivot()->LocalEulerAngles().x); }
  float Yaw() const { return eng::Mathf::DeltaAngle(0, rig->Pivot()->LocalEulerAngles().y); }

  std::unique_ptr<test::CameraRig> rig;
};

// Pitch and yaw stay within the spot's limits; once the level has a result, yaw is free.
TEST_F(SphericalCameraTest, TurnsWithinTheSpotsLimits) {
  rig->Initialize();
  Look(2, 3, 10);
  EXPECT_NEAR(Yaw(), 15, 1e-3f);
  EXPECT_NEAR(Pitch(), -15, 1e-3f);
  Look(-1, -1, 5);
  EXPECT_NEAR(Yaw(), 10, 1e-3f);
  EXPECT_NEAR(Pitch(), -10, 1e-3f);

  eng::Time::timeScale = 0;
  Look(5, 5, 5);
  EXPECT_NEAR(Yaw(), 10, 1e-3f);
  eng::Time::timeScale = 1;

  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, ObjectivesStatusData{});
  Look(2, 0, 20);
  EXPECT_NEAR(Yaw(), 50, 1e-2f);
  EXPECT_NEAR(Pitch(), -10, 1e-3f);
}

// Stability 3 and power 1: the view kicks 3 degrees up in one frame and comes back at 3 degrees
// per second, stopping up to one frame's step short.
TEST_F(SphericalCameraTest, RecoilKicksAndSettles) {
  rig->Initialize();
  rig->spherical->AddRecoil(1);
  Look(0, 0, 1);
  EXPECT_EQ(Pitch(), 0) << "no player, no kick";

  rig->controller->SetPlayer(rig->player, 3);
  EXPECT_EQ(rig->spherical->GetUpgradedValue(), 3);
  rig->spherical->AddRecoil(1);
  Look(0, 0, 1);
  EXPECT_NEAR(Pitch(), -3, 1e-3f);
  Look(0, 0, 30);
  EXPECT_NEAR(Pitch(), -1.5f, 1e-2f);
  Look(0, 0, 60);
  EXPECT_LE(Pitch(), 0);
  EXPECT_GE(Pitch(), -3 * kFrame - 1e-3f);
  const float rest = Pitch();
  Look(0, 0, 10);
  EXPECT_EQ(Pitch(), rest);
}

TEST_F(SphericalCameraTest, TheHolderSitsBehindForTheThirdPersonViewOnly) {
  const auto config = rig->Initialize();
  eng::Transform* holder = config->lockTarget.Get();
  rig->controller->ToFov(30);
  EXPECT_EQ(holder->LocalPosition().z, 0);
  rig->controller->ToFov(60);
  EXPECT_EQ(holder->LocalPosition().z, -2);
}

// Full strength within 15 units of the player, a tenth beyond 150, in proportion between.
TEST_F(SphericalCameraTest, ExplosionsShakeByDistance) {
  rig->Initialize();
  rig->spherical->Shake({0, 8, 30}, 0.5f, 0.1f, 1);
  EXPECT_EQ(rig->look->Noise().amplitudeGain, 0) << "no player, no shake";
  rig->controller->SetPlayer(rig->player, 1);
  struct Case {
    float distance;
    float strength;
  };
  for (const Case c : {Case{30, 0.5f}, Case{10, 1}, Case{0, 1}, Case{200, 0.1f}}) {
    SCOPED_TRACE(c.distance);
    rig->look->Noise().amplitudeGain = 0;
    rig->look->Noise().frequencyGain = 1;
    rig->spherical->Shake(rig->player->Position() + Vector3{0, 0, c.distance}, 0.5f, 0.1f, 1);
    EXPECT_NEAR(rig->look->Noise().amplitudeGain, 0.5f * c.strength, 1e-5f);
    EXPECT_NEAR(rig->look->Noise().frequencyGain, 0.1f * c.strength + 0.5f, 1e-5f);
    StepSeconds(1.05);
    EXPECT_NEAR(rig->look->Noise().amplitudeGain, 0, 1e-5f);
  }
  // A new shake adds to what is left of the last one.
  rig->spherical->Shake(rig->player->Position(), 0.5f, 0.1f, 1);
  StepSeconds(0.5);
  const float left = rig->look->Noise().amplitudeGain;
  rig->spherical->Shake(rig->player->Position(), 0.5f, 0.1f, 1);
  EXPECT_NEAR(rig->look->Noise().amplitudeGain, left + 0.5f, 1e-5f);

  UseRemote({{"gameplay_explosion_shake_enabled", 0}});
  rig->look->Noise().amplitudeGain = 0;
  rig->spherical->Shake(rig->player->Position(), 0.5f, 0.1f, 1);
  EXPECT_EQ(rig->look->Noise().amplitudeGain, 0);
}

}  // namespace
