/*
 * Follows one health bar from the first damage to the death of its person or of the bar itself.
 * FollowHealth ties the bar to a transform, which gives it its place, and to a Health, whose
 * damage drives its alpha and fill. The tests damage that Health directly and then step time,
 * since the fill and the fade move gradually while the first appearance is immediate.
 */
#include "player/hud/UIHealthBarDisplay.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "world/Health.h"

namespace {

using eng::Vector3;

// The registry's bar over a person with 100 hit points, seen by a turned main camera.
class UIHealthBarDisplayTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameResources* resources = CreateRegistry();
    ASSERT_NE(resources, nullptr);
    eng::GameObject* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    // A yaw of 90 degrees makes the camera look along +x, so an offset toward the camera shows up
    // in x. With an unturned camera it would fall on z, and a bar that ignored the rotation could
    // pass.
    cam->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    person = eng::GameObject::Create("Enemy")->GetTransform();
    person->SetPosition({3, 0, 4});
    bar = eng::Instantiate(*resources->healthbar.Get())->GetComponent<UIHealthBarDisplay>();
    ASSERT_NE(bar, nullptr);
    group = bar->GetComponent<eng::CanvasGroup>();
    bar->FollowHealth(person, &health);
  }

  float Alpha() const { return group->Alpha(); }
  float Fill() const { return bar->_fill->FillAmount(); }

  // Owned by the fixture and not by the bar, which is given only its address, so it stays valid
  // after the bar is destroyed.
  Health health{100};
  eng::Transform* person = nullptr;
  UIHealthBarDisplay* bar = nullptr;
  eng::CanvasGroup* group = nullptr;
};

TEST_F(UIHealthBarDisplayTest, HiddenUntilTheFirstDamageThenItShowsTheHealthLeftOverItsPerson) {
  StepFrames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Fill(), 1);
  // A unit above the person, facing as the camera does, a tenth of a unit toward it.
  const Vector3 p = bar->GetTransform()->Position();
  // The camera looks along +x, so a tenth of a unit back toward it turns the person's 3 into 2.9,
  // while z stays at 4.
  EXPECT_NEAR(p.x, 3 - 0.1f, 1e-4f);
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_NEAR(p.z, 4, 1e-4f);
  health.OnDamage(40);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  // The fill slides to its new value: 40 of 100 points lost leave 0.6 once 0.2 seconds have
  // passed.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Fill(), 0.6f);
  person->SetPosition({0, 2, 0});
  StepFrames(1);
  EXPECT_NEAR(bar->GetTransform()->Position().y, 3, 1e-4f);
}

TEST_F(UIHealthBarDisplayTest, AKillingHitFadesItOutOnceWithoutTouchingTheFill) {
  health.OnDamage(30);
  StepSeconds(0.2);
  // Far more than the 70 points left. The fill must stay at 0.7 from the first hit while the bar
  // fades, and not run down to zero.
  health.OnDamage(500);
  EXPECT_FALSE(bar->IsActive());
  StepSeconds(0.1);
  // Half-way after 0.1 seconds, which fits a fade of about 0.2; the next step goes well past its
  // end.
  EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Fill(), 0.7f);
  // Damage to a Health that is already dead must not bring the faded bar back.
  health.OnDamage(10);
  StepFrames(1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(UIHealthBarDisplayTest, ABarWhosePersonIsDestroyedStopsFollowingAndHides) {
  health.OnDamage(10);
  StepFrames(1);
  const Vector3 last = bar->GetTransform()->Position();
  eng::Destroy(person->GetGameObject());
  // Gives the destruction time to take effect and the bar an update in which to notice that its
  // target is gone.
  StepFrames(2);
  EXPECT_EQ(bar->Target(), nullptr);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(Vector3::Approximately(bar->GetTransform()->Position(), last));
}

TEST_F(UIHealthBarDisplayTest, ABarDestroyedBeforeItsPersonLeavesTheHealthSafeToDamage) {
  eng::Destroy(bar->GetGameObject());
  StepFrames(1);
  // If the destroyed bar were still listening to the Health, this damage would call into a dead
  // object.
  EXPECT_EQ(health.OnDamage(20), 20);
  EXPECT_EQ(health.currentHealth, 80);
}

TEST_F(UIHealthBarDisplayTest, AHealthWithoutMaximumShowsAnEmptyFill) {
  Health none;
  bar->FollowHealth(person, &none);
  none.currentHealth = 5;
  // A plain ratio to a maximum of zero would not be a usable fill, so the bar has to treat this
  // case as empty.
  none.OnDamage(1);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Fill(), 0);
}

}  // namespace
