#include "input/Touch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Screen.h"
#include "input/TouchThrough.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/Button.h"
#include "ui/PointerDispatcher.h"
#include "ui/RepeatButton.h"
#include "ui/UIRaycaster.h"

namespace {

using eng::Touch;
using eng::Vector2;

class TouchTest : public test::EngineTest {
 protected:
  static std::vector<int> Indexes(const std::vector<eng::Finger>& fingers) {
    std::vector<int> out;
    for (const eng::Finger& f : fingers)
      out.push_back(f.index);
    return out;
  }
};

TEST_F(TouchTest, FingersReportTheirMovementAndAgeFrameByFrame) {
  std::vector<int> downs;
  Touch::onFingerDown.Subscribe([&](const eng::Finger& f) { downs.push_back(f.index); });
  Touch::SetFinger(7, {100, 200});
  StepFrames(1);
  ASSERT_EQ(Touch::Fingers().size(), 1u);
  const eng::Finger* f = Touch::FindFinger(7);
  EXPECT_TRUE(f->down);
  EXPECT_EQ(f->ScreenDelta(), Vector2::zero());
  EXPECT_EQ(f->age, 0);

  Touch::SetFinger(7, {130, 160});
  StepFrames(1);
  f = Touch::FindFinger(7);
  EXPECT_FALSE(f->down);
  EXPECT_EQ(f->lastScreenPosition, Vector2(100, 200));
  EXPECT_EQ(f->ScreenDelta(), Vector2(30, -40));
  EXPECT_EQ(f->startScreenPosition, Vector2(100, 200));
  StepFrames(2);  // held still
  f = Touch::FindFinger(7);
  EXPECT_EQ(f->ScreenDelta(), Vector2::zero());
  EXPECT_NEAR(f->age, 3.0f / 60, 1e-6f);

  Touch::LiftFinger(7);
  StepFrames(1);
  EXPECT_TRUE(Touch::Fingers().empty());
  EXPECT_EQ(downs, std::vector<int>{7});  // raised once, when it went down
}

TEST_F(TouchTest, ScaledDeltaIsTheDeltaOnTheReferenceScreen) {
  struct Case {
    int width, height;
    float screenDx, scaledDx;
  };
  const Case cases[] = {
      {1125, 2436, 90, 90},  // the reference screen
      {750, 1334, 60, 90},   // the same share of a smaller portrait screen
      {2436, 1125, 90, 90},  // landscape: the short side counts
      {2250, 4872, 180, 90},
  };
  for (const Case& c : cases) {
    eng::Screen::SetResolution(c.width, c.height);
    Touch::SetFinger(0, {10, 10});
    StepFrames(1);
    Touch::SetFinger(0, {10 + c.screenDx, 10});
    StepFrames(1);
    EXPECT_FLOAT_EQ(Touch::FindFinger(0)->ScaledDelta().x, c.scaledDx)
        << c.width << "x" << c.height;
    Touch::LiftAll();
    StepFrames(1);
  }
}

TEST_F(TouchTest, FingersThatStartedOverTheInterfaceCanBeLeftOut) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  uitest::MakeBox(canvas, "Button", {100, 100}, 100);
  uitest::MakeBox(canvas, "StartTarget", {600, 600}, 200)
      ->GetGameObject()
      ->AddComponent<eng::TouchThrough>();

  Touch::SetFinger(0, {100, 100});  // on the button
  Touch::SetFinger(1, {800, 800});  // on the game
  Touch::SetFinger(2, {600, 600});  // on an element that lets touches through
  StepFrames(1);
  Touch::SetFinger(1, {100, 120});  // slides onto the button
  StepFrames(1);
  EXPECT_EQ(Indexes(Touch::GetFingers(false)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Indexes(Touch::GetFingers(true)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Indexes(Touch::GetFingers(true, true)), std::vector<int>{2});
  EXPECT_TRUE(Touch::FindFinger(0)->startedOverGui);
  EXPECT_TRUE(Touch::FindFinger(1)->isOverGui);
  EXPECT_FALSE(Touch::FindFinger(1)->startedOverGui);
  EXPECT_TRUE(eng::UIRaycaster::IsOverInterface({600, 600}));  // the interface still sees it
  EXPECT_FALSE(Touch::IsOverInterface({600, 600}));
}

TEST_F(TouchTest, FingersWorkTheInterface) {
  eng::RectTransform* rect = uitest::MakeBox(uitest::MakeCanvas(), "Button", {100, 100}, 100);
  auto* button = rect->GetGameObject()->AddComponent<eng::Button>();
  int clicks = 0;
  int downsSeen = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  // The finger-down event comes after the interface's own events of that frame.
  Touch::onFingerDown.Subscribe(
      [&](const eng::Finger&) { downsSeen = eng::PointerDispatcher::IsDown(4); });
  Touch::SetFinger(4, {90, 90});
  StepFrames(1);
  EXPECT_EQ(downsSeen, 1);
  Touch::SetFinger(4, {95, 92});
  StepFrames(1);
  EXPECT_EQ(clicks, 0);
  Touch::LiftFinger(4);
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

// Every finger is hit-tested once, at the start of the frame: what a lifted finger's click puts
// on the screen is under the other fingers from the next frame on.
TEST_F(TouchTest, AFingersHitTestIsTakenOnceAFrameAndFreshTheNext) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  auto* open =
      uitest::MakeBox(canvas, "Open", {100, 100})->GetGameObject()->AddComponent<eng::Button>();
  eng::GameObject* cover = uitest::MakeBox(canvas, "Cover", {600, 600}, 200)->GetGameObject();
  int coverPresses = 0;
  cover->AddComponent<eng::RepeatButton>()->OnClick().AddListener([&] { ++coverPresses; });
  cover->SetActive(false);
  open->OnClick().AddListener([&] { cover->SetActive(true); });

  Touch::SetFinger(0, {100, 100});
  StepFrames(1);
  Touch::LiftFinger(0);  // clicks Open in the frame the other finger goes down under Cover
  Touch::SetFinger(1, {600, 600});
  StepFrames(1);
  ASSERT_TRUE(cover->ActiveSelf());
  EXPECT_FALSE(Touch::FindFinger(1)->isOverGui);
  EXPECT_EQ(coverPresses, 0);  // it went down on the game, not on the cover
  StepFrames(1);
  EXPECT_TRUE(Touch::FindFinger(1)->isOverGui);
  EXPECT_FALSE(Touch::FindFinger(1)->startedOverGui);
  Touch::LiftFinger(1);
  StepFrames(1);
  Touch::SetFinger(1, {600, 600});
  StepFrames(1);
  EXPECT_EQ(coverPresses, 1);
  EXPECT_TRUE(Touch::FindFinger(1)->startedOverGui);
}

}  // namespace
