/*
 * Checks that the zoom dial turns by a drag of its handle or a two-finger swipe and asks for extra
 * field of view in proportion. The fixture subscribes to the camera controller's request event and
 * collects the values, so the last one is the current request. It also records where the dial's
 * centre and handle lie on screen while at rest. Drags are worked out from those two points, and
 * the results are compared with the request, the fill and the turn of the dial.
 */
#include "player/crosshairs/WA2000_Crosshair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "camera/Camera.h"
#include "core/The.h"
#include "engine/Connection.h"
#include "engine/Screen.h"
#include "input/Touch.h"
#include "player/CinemaCameraController.h"
#include "player/CrosshairView.h"
#include "player/crosshairs/ZoomButtonHandler.h"
#include "ui/PointerEventData.h"

namespace {

using eng::Vector2;

class WA2000_CrosshairTest : public test::CrosshairView {
 protected:
  void SetUp() override {
    CrosshairView::SetUp();
    MakeMainCamera(0);
    set.UpdateCrosshairs(MakeGun(Gun::Type::WA2000));
    set.UpdateCrosshair(Cameras::FirstPerson);
    crosshair = dynamic_cast<WA2000_Crosshair*>(set.GetCrosshair(Cameras::FirstPerson));
    ASSERT_NE(crosshair, nullptr);
    dial = crosshair->handler.Get();
    ASSERT_NE(dial, nullptr);
    // The connection is a member so that the subscription lasts through the test and ends with the
    // fixture, whose vector the callback writes to.
    extra_ = CinemaCameraController::onExtraFov.Subscribe([this](float v) { asked.push_back(v); });
    StepFrames(1);
    const eng::Camera* ui = The::UICamera.Get();
    // The handle's parent is the pivot it turns about. Both points are taken before any drag,
    // since the handle moves with the dial.
    center = Vector2(ui->WorldToScreenPoint(dial->GetTransform()->Parent()->Position()));
    start = Vector2(ui->WorldToScreenPoint(dial->GetTransform()->Position()));
  }

  // A drag of the handle to the point `degrees` round the dial from where it rests.
  void DragTo(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    // Starts from the resting point and not from the current one, so the angles of successive
    // drags do not add up.
    const Vector2 from = start - center;
    const Vector2 to(from.x * std::cos(r) - from.y * std::sin(r),
                     from.x * std::sin(r) + from.y * std::cos(r));
    eng::PointerEventData pointer;
    pointer.position = center + to;
    dial->OnDrag(pointer);
  }

  float DialTurn() const { return dial->GetTransform()->Parent()->LocalEulerAngles().z; }

  WA2000_Crosshair* crosshair = nullptr;
  ZoomButtonHandler* dial = nullptr;
  Vector2 center;
  Vector2 start;
  std::vector<float> asked;
  eng::ScopedConnection extra_;
};

TEST_F(WA2000_CrosshairTest, TheDialAddsZoomInStepsUpToItsLimit) {
  struct Step {
    float degrees;
    float extraFov;
    float fill;
  };
  // Built-in: -7 degrees of field of view at the full quarter turn.
  const Step steps[] = {
      {-30, -7.0f / 3, 1.0f / 3},    {-45, -3.5f, 0.5f}, {-90, -7, 1}, {-130, -7, 1}, {20, 0, 0},
      {-60, -7 * 2.0f / 3, 2.0f / 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.degrees);
    DragTo(s.degrees);
    ASSERT_FALSE(asked.empty());
    EXPECT_NEAR(asked.back(), s.extraFov, 0.01f);
    EXPECT_NEAR(crosshair->progressFill->FillAmount(), s.fill, 0.01f);
    // Brings the Euler angle into -180 to 180: a turn of -30 reads as 330, and (330 + 540) mod 360
    // - 180 = -30.
    const float turn = std::fmod(DialTurn() + 540, 360) - 180;
    EXPECT_NEAR(turn, std::clamp(s.degrees, -90.0f, 0.0f), 0.05f);
  }
}

TEST_F(WA2000_CrosshairTest, ASwipeOfExactlyTwoFingersTurnsTheDial) {
  const float quarter = static_cast<float>(eng::Screen::Height() / 4);
  const Vector2 a(eng::Screen::Width() * 0.3f, eng::Screen::Height() * 0.4f);
  const Vector2 b(eng::Screen::Width() * 0.6f, eng::Screen::Height() * 0.4f);
  struct Case {
    int fingers;
    float extraFov;
  };
  // The two-finger case comes last, so the dial is still at zero when the other two expect it
  // there.
  for (const Case c : {Case{1, 0}, Case{3, 0}, Case{2, -3.5f}}) {
    SCOPED_TRACE(c.fingers);
    // An empty list then means that this case asked for nothing.
    asked.clear();
    const auto place = [&](int f) { return f == 1 ? b : a + Vector2(0, 40.0f * f); };
    for (int f = 0; f < c.fingers; ++f)
      eng::Touch::SetFinger(f, place(f));
    // The fingers need one frame at their starting places, so that the next one counts as a
    // movement.
    StepFrames(1);
    // The second finger (the only one, alone) moves up by an eighth of the screen: half the turn.
    const int moved = c.fingers > 1 ? 1 : 0;
    eng::Touch::SetFinger(moved, place(moved) + Vector2(0, quarter / 2));
    StepFrames(1);
    if (c.fingers == 2) {
      ASSERT_FALSE(asked.empty());
      EXPECT_NEAR(asked.back(), c.extraFov, 0.05f);
      EXPECT_NEAR(dial->Angle(), -45, 0.5f);
    } else {
      EXPECT_TRUE(asked.empty());
      EXPECT_NEAR(dial->Angle(), 0, 1e-4f);
    }
    // Lifts the fingers for a frame so that the next case begins with new touches and its own
    // finger count.
    eng::Touch::LiftAll();
    StepFrames(1);
  }
}

}  // namespace
