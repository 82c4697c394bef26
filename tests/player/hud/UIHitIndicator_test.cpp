/*
 * Raises the player-hit event with shooters placed around the camera and reads the arrow's
 * rotation and alpha. A hit travels from Shooter, which makes a weapon owner at a position,
 * through HitBy, which wraps it in hit data, to the indicator listening on the event. Rotation and
 * alpha change during the raise itself, so only the hold and the fade need stepped time.
 */
#include "player/hud/UIHitIndicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "math/Quaternion.h"
#include "player/Projectile.h"
#include "player/hud/HudFixture.h"
#include "player/hud/HudStandIns.h"
#include "ui/Image.h"

namespace {

using eng::Vector2;
using eng::Vector3;

class UIHitIndicatorTest : public test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    MakeHud();
    arrow = Find("HitIndicator/Arrow");
    ASSERT_NE(arrow, nullptr);
    picture = arrow->GetGameObject()->GetComponentInChildren<eng::Image>();
  }

  static test::GunHolder* Shooter(const Vector3& at, bool enemy = true) {
    eng::GameObject* obj = eng::GameObject::Create("Shooter");
    obj->GetTransform()->SetPosition(at);
    auto* holder = obj->AddComponent<test::GunHolder>();
    holder->enemy = enemy;
    return holder;
  }

  // The first event argument is null, so the indicator has to work from the hit data alone, and
  // above all from its source.
  static void HitBy(IWeaponOwner* source) {
    ProjectileHitData data;
    data.damage = 10;
    data.source = source;
    GameEvents::onPlayerHit.Raise(nullptr, data);
  }

  // Where the arrow's local down axis points on the screen.
  Vector2 Pointing() const {
    // An unturned arrow points down, so the identity rotation gives (0, -1) here.
    const Vector3 down = arrow->LocalRotation() * Vector3(0, -1, 0);
    return Vector2(down.x, down.y);
  }

  eng::Transform* arrow = nullptr;
  eng::Image* picture = nullptr;
};

TEST_F(UIHitIndicatorTest, TheArrowPointsToTheShootersSideInEveryQuadrantAndBehind) {
  struct Case {
    const char* name;
    Vector3 at;
    Vector2 side;
  };
  // The camera looks along +z, so a z of 10 is in front of it and a negative z behind. Dividing by
  // a negative depth would mirror a point to the opposite side, which is why the rows behind the
  // camera expect the shooter's true side.
  const Case cases[] = {
      {"up right", {4, 4, 10}, {1, 1}},          {"up left", {-4, 4, 10}, {-1, 1}},
      {"down left", {-4, -4, 10}, {-1, -1}},     {"down right", {4, -4, 10}, {1, -1}},
      {"straight right", {6, 0, 10}, {1, 0}},    {"behind, right", {6, 0, -10}, {1, 0}},
      {"behind, up left", {-3, 3, -5}, {-1, 1}},
  };
  for (const Case& c : cases) {
    HitBy(Shooter(c.at));
    const Vector2 pointing = Pointing();
    // The dead zone lets "straight right" count as having no vertical part, although the rotation
    // leaves a tiny rounding error in y.
    const auto sign = [](float v) { return v > 1e-3f ? 1 : (v < -1e-3f ? -1 : 0); };
    EXPECT_EQ(sign(pointing.x), sign(c.side.x)) << c.name;
    EXPECT_EQ(sign(pointing.y), sign(c.side.y)) << c.name;
  }
  // In front, up and right: along its screen point from the centre.
  HitBy(Shooter({2, 3, 10}));
  // The table checks only signs, so this case checks the exact direction from the screen's centre
  // to the projected shooter. The centre uses halves taken in whole pixels before the cast, which
  // drops half a pixel on an odd size.
  const Vector3 s = mainCamera->WorldToScreenPoint({2, 3, 10});
  const Vector2 d = (Vector2(s.x, s.y) - Vector2(static_cast<float>(eng::Screen::Width() / 2),
                                                 static_cast<float>(eng::Screen::Height() / 2)))
                        .Normalized();
  EXPECT_NEAR(Pointing().x, d.x, 1e-3f);
  EXPECT_NEAR(Pointing().y, d.y, 1e-3f);
}

TEST_F(UIHitIndicatorTest, AnEnemysHitFlashesTheArrowThenItFades) {
  EXPECT_FLOAT_EQ(picture->GetColor().a, 0);
  HitBy(Shooter({4, 0, 10}));
  EXPECT_FLOAT_EQ(picture->GetColor().a, 1);
  // The arrow holds full alpha for at least 0.15 seconds and is part-way through its fade at 0.35.
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(picture->GetColor().a, 1);
  StepSeconds(0.2);
  EXPECT_GT(picture->GetColor().a, 0);
  EXPECT_LT(picture->GetColor().a, 1);
  // A second hit before the fade ends flashes it again from full.
  HitBy(Shooter({-4, 0, 10}));
  EXPECT_FLOAT_EQ(picture->GetColor().a, 1);
  // Counted from the second hit, this covers the whole hold and fade, so the restart has to
  // replace the first fade and leave nothing of it running.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(picture->GetColor().a, 0);
}

TEST_F(UIHitIndicatorTest, HitsWithoutAnEnemySourceChangeNothing) {
  // A real enemy hit turns the arrow to the right first, and the wait lets it fade out. The later
  // hit from the left would then be noticed both by a changed rotation and by an alpha above zero.
  HitBy(Shooter({4, 0, 10}));
  StepSeconds(1);
  const eng::Quaternion turned = arrow->LocalRotation();
  // Neither a hit with no source at all nor one from an owner that is not an enemy may flash or
  // turn the arrow.
  HitBy(nullptr);
  HitBy(Shooter({-4, 0, 10}, false));
  EXPECT_FLOAT_EQ(picture->GetColor().a, 0);
  EXPECT_TRUE(eng::Quaternion::Approximately(arrow->LocalRotation(), turned));
}

}  // namespace
