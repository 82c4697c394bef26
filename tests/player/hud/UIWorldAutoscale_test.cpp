/*
 * Checks that a world text's scale follows the camera's field of view, first through the zoom
 * event and then for pooled texts as they are shown. Both tests share one rule, but the second
 * takes the zoom from a camera rig at the moment of showing.
 */
#include "player/hud/UIWorldAutoscale.h"

#include <gtest/gtest.h>

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "player/CameraRig.h"
#include "player/CinemaCameraController.h"
#include "player/hud/UIWorldFloatingTexts.h"
#include "player/hud/WorldTextsFixture.h"

namespace {

class UIWorldAutoscaleTest : public test::WorldTextsFixture {};

TEST_F(UIWorldAutoscaleTest, TheScaleFollowsTheZoomByHalfWhateverTheView) {
  auto* scale = eng::GameObject::Create("Text")->AddComponent<UIWorldAutoscale>();
  struct Case {
    float fov;
    Cameras cam;
    float scale;
  };
  // The scale is half of the field of view over 60, plus one half: 20 gives 0.5 + 20 / 120 = 2 /
  // 3, 90 gives 1.25 and 0 gives the lower end, 0.5.
  for (const Case c : {Case{60, Cameras::FirstPerson, 1}, Case{20, Cameras::FirstPerson, 2.0f / 3},
                       Case{90, Cameras::ThirdPerson, 1.25f}, Case{0, Cameras::Bullet, 0.5f}}) {
    CinemaCameraController::onZoomLevelsUpdate.Raise(c.fov, c.cam);
    const eng::Vector3 s = scale->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(s.x, c.scale) << c.fov;
    EXPECT_FLOAT_EQ(s.y, c.scale) << c.fov;
    EXPECT_FLOAT_EQ(s.z, c.scale) << c.fov;
  }
  scale->SetEnabled(false);
  // A field of view of 60 would bring the scale back to 1, so the 0.5 kept from the last case
  // shows that a disabled component ignores the event.
  CinemaCameraController::onZoomLevelsUpdate.Raise(60, Cameras::FirstPerson);
  EXPECT_FLOAT_EQ(scale->GetTransform()->LocalScale().x, 0.5f);
}

TEST_F(UIWorldAutoscaleTest, AShownTextTakesTheScopesZoomOrFullSizeWithoutACameraRig) {
  The::WorldTexts->ShowText("HEADSHOT", {}, eng::Color::white(), 1, 0, eng::Ease::Linear);
  // A text that is shown becomes the last of the pool's four children, so index 3 is always the
  // newest.
  const eng::Transform* text = The::WorldTexts->GetTransform()->GetChild(3);
  EXPECT_FLOAT_EQ(text->LocalScale().x, 1);
  test::CameraRig rig;
  rig.controller->SetFirstPersonFov(20);
  The::WorldTexts->ShowText("HEADSHOT", {}, eng::Color::white(), 1, 0, eng::Ease::Linear);
  // Fetched again because the second call shows another text of the pool. That one reads the rig's
  // 20 degrees and starts at two thirds.
  text = The::WorldTexts->GetTransform()->GetChild(3);
  EXPECT_NEAR(text->LocalScale().x, 0.667f, 1e-3f);
}

}  // namespace
