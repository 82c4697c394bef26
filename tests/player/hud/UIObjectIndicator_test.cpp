/*
 * Places trackable boxes around the camera and checks where the indicator puts their markers, what
 * these show and when they go. Boxes are announced through the created event; they leave either
 * through the destroyed event or by the death of their object, which the indicator has to discover
 * itself. SetUp fixes the screen but leaves MakeHud to each test, so that remote values can be set
 * before the HUD exists. Markers are placed by the frame update, so a frame is stepped before they
 * are read.
 */
#include "player/hud/UIObjectIndicator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "player/hud/HudFixture.h"
#include "player/hud/HudStandIns.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {

using eng::Vector3;

using test::TrackedBox;

// The signed difference of two angles in degrees, within -180..180.
float AngleBetween(float a, float b) {
  // The remainder goes to the nearest multiple of 360, so the same direction written in two ways
  // compares as equal: 270 against -90 gives 360, which becomes 0.
  return std::remainder(a - b, 360.0f);
}

class UIObjectIndicatorTest : public test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // An even screen: its centre (500, 1000) is exact, so a point straight above the camera lies
    // exactly above the centre.
    eng::Screen::SetResolution(1000, 2000);
  }

  TrackedBox* Track(const Vector3& at) {
    eng::GameObject* box = eng::GameObject::Create("TrackedBox");
    box->GetTransform()->SetPosition(at);
    auto* gem = box->AddComponent<TrackedBox>();
    // The icon is set before the event is raised, because the marker made in response shows it.
    gem->icon = eng::Resources::Load<eng::Sprite>("UI/Rewards/Sprites/Gem");
    GameEvents::onTrackableCreated.Raise(gem);
    return gem;
  }
};

TEST_F(UIObjectIndicatorTest, AnObjectOffScreenIsMarkedInsideTheEdgeItLiesBeyond) {
  MakeHud();
  // The marker is 120 pixels square: its centre stays 60 inside every edge.
  struct Case {
    const char* name;
    Vector3 at;
    bool shown;
    float x, y, angle;
  };
  // Marker centres stay within x 60 to 940 and y 60 to 1940, which is 440 and 940 pixels from the
  // centre (500, 1000). "Up and left" goes equally far both ways and meets the left edge first:
  // 440 left and 440 up give (60, 1440). "Below and right" falls three times as far as it goes
  // right: 940 down and 940 / 3 right, at an angle of -71.565 degrees. An object straight behind
  // has no sideways direction and is marked at the bottom.
  const Case cases[] = {
      {"in front", {1, 1, 10}, false, 0, 0, 0},
      {"far left", {-100, 0, 10}, true, 60, 1000, 180},
      {"above, straight up from the centre", {0, 100, 10}, true, 500, 1940, 90},
      {"up and left", {-30, 30, 10}, true, 60, 1440, 135},
      {"below and right", {20, -60, 10}, true, 500 + 940.0f / 3, 60, -71.565f},
      {"straight behind", {0, 0, -10}, true, 500, 60, -90},
      {"behind, to the right", {5, 0, -10}, true, 940, 1000, 0},
      {"beside, in the camera's plane", {10, 0, 0}, true, 940, 1000, 0},
  };
  auto* indicator = Widget<UIObjectIndicator>();
  for (const Case& c : cases) {
    TrackedBox* box = Track(c.at);
    StepFrames(1);
    // A box in front of the camera is tracked as well; its marker exists but is inactive.
    ASSERT_FALSE(indicator->Tracked().empty());
    const eng::RectTransform* marker = indicator->Tracked().back().uiTracker.Get();
    ASSERT_NE(marker, nullptr) << c.name;
    EXPECT_EQ(marker->GetGameObject()->ActiveSelf(), c.shown) << c.name;
    if (c.shown) {
      const Vector3 p = marker->GetTransform()->Position();
      EXPECT_NEAR(p.x, c.x, 0.5f) << c.name;
      EXPECT_NEAR(p.y, c.y, 0.5f) << c.name;
      EXPECT_NEAR(AngleBetween(marker->GetTransform()->LocalEulerAngles().z, c.angle), 0, 0.05f)
          << c.name;
    }
    // Ends the tracking before the next case.
    GameEvents::onTrackableDestroyed.Raise(box);
  }
}

TEST_F(UIObjectIndicatorTest, TheMarkerShowsTheIconAndGoesWhenTrackingStopsOrTheObjectDies) {
  MakeHud();
  auto* indicator = Widget<UIObjectIndicator>();
  TrackedBox* stopped = Track({-100, 0, 10});
  TrackedBox* destroyed = Track({100, 0, 10});
  StepFrames(1);
  ASSERT_EQ(indicator->Tracked().size(), 2u);
  // These references read as null once their object is destroyed, which the last two checks rely
  // on. A raw pointer would dangle there.
  const eng::Ref<eng::GameObject> first = indicator->Tracked()[0].uiTracker->GetGameObject();
  const eng::Ref<eng::GameObject> second = indicator->Tracked()[1].uiTracker->GetGameObject();
  EXPECT_EQ(first->GetComponentInChildren<eng::Image>()->GetSprite(), stopped->icon);
  EXPECT_TRUE(first->ActiveSelf());

  GameEvents::onTrackableDestroyed.Raise(stopped);
  // The event hides the marker and drops its entry at once, although the marker object itself may
  // live on until a later frame.
  EXPECT_FALSE(first->ActiveSelf());
  ASSERT_EQ(indicator->Tracked().size(), 1u);
  // No event is raised for this box, so the indicator has to find out during its own updates that
  // the object is gone.
  eng::Destroy(destroyed->GetGameObject());
  StepFrames(2);
  EXPECT_TRUE(indicator->Tracked().empty());
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(UIObjectIndicatorTest, NoMarkerIsEverMadeWhileTheRemoteSwitchIsOff) {
  // The switch is set before the HUD is made, so the indicator cannot have started with another
  // value.
  UseRemote({{"drone_tracking_enabled", 0}});
  MakeHud();
  Track({-100, 0, 10});
  StepFrames(1);
  EXPECT_TRUE(Widget<UIObjectIndicator>()->Tracked().empty());
  // An empty list alone would not rule out a marker that was made and then forgotten, so the
  // children are counted too.
  EXPECT_EQ(Find("ObjectIndicator")->ChildCount(), 0);
}

}  // namespace
