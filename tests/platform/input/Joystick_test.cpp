/*
 * Drives an on-screen joystick with a simulated finger and checks the axes it reports and where
 * its handle sits. Drag places the finger and steps one frame, and the tests then read the stick.
 */
#include "input/Joystick.h"

#include <gtest/gtest.h>

#include "input/Touch.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Vector2;

class JoystickTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // A 200 px base centred at (300, 300).
    eng::RectTransform* base = uitest::MakeBox(uitest::MakeCanvas(), "Stick", {300, 300}, 200);
    stick = base->GetGameObject()->AddComponent<eng::Joystick>();
    handle = uitest::MakeElement(base, "Handle");
    stick->SetHandle(handle);
    stick->SetDeadZone(0.1f);
  }
  void Drag(Vector2 to) {
    eng::Touch::SetFinger(0, to);
    StepFrames(1);
  }
  eng::Joystick* stick = nullptr;
  eng::RectTransform* handle = nullptr;
};

// Axes are the finger's offset from the centre divided by the base's half width of 100: 350 gives
// 50 / 100 = 0.5. An offset of 5 gives 0.05, below the dead zone of 0.1, hence zero.
TEST_F(JoystickTest, ADragOnTheBaseGivesTheAxes) {
  struct Case {
    Vector2 finger;
    Vector2 axes;
  };
  const Case cases[] = {
      {{350, 300}, {0.5f, 0}},   // pressed: right of centre
      {{300, 220}, {0, -0.8f}},  // dragged down
      {{500, 300}, {1, 0}},      // beyond the base: held within length 1
      {{600, 600}, {0.70710677f, 0.70710677f}},
      {{305, 300}, {0, 0}},  // inside the dead zone
  };
  for (const Case& c : cases) {
    Drag(c.finger);
    EXPECT_TRUE(Vector2::Approximately(stick->Direction(), c.axes, 1e-5f)) << c.finger;
  }
  Drag({400, 300});
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
  EXPECT_EQ(handle->AnchoredPosition(), Vector2(100, 0));
  eng::Touch::LiftAll();
  StepFrames(1);
  EXPECT_EQ(stick->Direction(), Vector2::zero());
  EXPECT_EQ(handle->AnchoredPosition(), Vector2::zero());

  stick->SetAxes(eng::JoystickAxes::Vertical);
  Drag({380, 350});
  // The offset (80, 50) gives (0.8, 0.5), shorter than 1, so nothing is shortened and only x is
  // dropped.
  EXPECT_EQ(stick->Direction(), Vector2(0, 0.5f));
}

}  // namespace
