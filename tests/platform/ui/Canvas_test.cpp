/*
 * Checks how a canvas and its elements follow the screen size. One test compares the canvas's
 * scale factor and rectangle with expected values for several resolutions, the other moves an
 * element anchored to a corner by changing the resolution. Rectangles are read after one stepped
 * frame, while the scale factor is read straight after the setters.
 */
#include "ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Vector2;
using eng::Vector3;

class CanvasTest : public test::EngineTest {};

TEST_F(CanvasTest, ScalesWithTheScreenAgainstItsReferenceResolution) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // The match value blends the width and height ratios by their powers, not by a plain mean. At
  // 1125 x 1218 the ratios to 1125 x 2436 are 1 and 0.5, and a match of 0.5 gives sqrt(1 * 0.5) =
  // 0.7071, not 0.75.
  const Case cases[] = {
      {1125, 2436, 0, 1}, {2250, 4872, 0.5f, 2},           {750, 2436, 0, 0.6666667f},
      {750, 2436, 1, 1},  {1125, 1218, 0.5f, 0.70710677f},
  };
  eng::Canvas* canvas = uitest::MakeCanvas();
  canvas->SetScaling(eng::CanvasScaling::ScaleWithScreenSize);
  for (const Case& c : cases) {
    eng::Screen::SetResolution(c.width, c.height);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
    StepFrames(1);
    const auto* rect = canvas->GetGameObject()->GetComponent<eng::RectTransform>();
    ASSERT_NE(rect, nullptr);  // added by the canvas
    EXPECT_TRUE(Vector2::Approximately(rect->Size() * c.scale, Vector2(c.width, c.height), 1e-2f));
    const auto corners = rect->WorldCorners();
    EXPECT_TRUE(Vector3::Approximately(corners[0], Vector3::zero(), 1e-2f));
    EXPECT_TRUE(Vector3::Approximately(corners[2], Vector3(c.width, c.height, 0), 1e-2f));
  }
}

TEST_F(CanvasTest, AScreenChangeRefitsTheCanvasAndKeepsAnchors) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  uitest::Layout topRight{{1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 100}};
  eng::RectTransform* pause = uitest::MakeElement(canvas, "Pause", topRight);
  eng::Screen::SetResolution(1080, 1920);
  StepFrames(1);
  // The pivot sits on the screen's top right corner plus the offset: 1080 - 20 = 1060 and 1920 -
  // 40 = 1880.
  EXPECT_TRUE(Vector3::Approximately(pause->WorldCorners()[2], Vector3(1060, 1880, 0), 1e-3f));
  // An overlay canvas lies on the screen itself.
  EXPECT_TRUE(Vector2::Approximately(pause->ScreenRect().Min(), Vector2(960, 1780), 1e-3f));
  EXPECT_TRUE(Vector2::Approximately(pause->ScreenRect().Max(), Vector2(1060, 1880), 1e-3f));
  EXPECT_EQ(pause->AnchoredPosition(), Vector2(-20, -40));
}

}  // namespace
