#include "player/CrosshairEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/CrosshairView.h"
#include "ui/RectTransform.h"

namespace {

// The shipped crosshairs' spread, driven as the gameplay panel drives it.
using CrosshairEffectTest = test::CrosshairView;

TEST_F(CrosshairEffectTest, QuickShotsWidenBothSpreadsToTheirWidestAndTheyCloseAtTwoPerSecond) {
  set.UpdateCrosshairs(MakeGun(Gun::Type::AK47));
  // The arms rest where the template puts them until the first frame places them.
  set.GameUpdate(0);
  struct Case {
    int shots;
    float seconds;
    float spread;
  };
  // Each row follows the one before: shots at once, then that much time in one frame.
  for (const Case& c : {Case{1, 0, 10}, Case{4, 0, 50}, Case{1, 0, 50}, Case{0, 1, 48},
                        Case{0, 10, 28}, Case{0, 20, 0}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.spread);
    for (int i = 0; i < c.shots; ++i)
      set.PlayShootEffect();
    // The frame places the arms for the spread it starts with, then closes it.
    set.GameUpdate(c.seconds);
    for (const eng::Ref<UICrosshair>& crosshair : set.Crosshairs())
      EXPECT_FLOAT_EQ(crosshair->effect->Increase(), c.spread);
  }
}

TEST_F(CrosshairEffectTest, EachArmMovesOutAlongItsOwnUpByTheSpread) {
  set.UpdateCrosshairs(MakeGun(Gun::Type::AK47));
  CrosshairEffect* effect = set.Crosshairs()[1]->effect.Get();
  std::vector<eng::Vector2> rest;
  for (eng::Transform* arm : effect->GetTransform()->Children())
    rest.push_back(arm->GetGameObject()->GetComponent<eng::RectTransform>()->AnchoredPosition());
  ASSERT_EQ(rest.size(), 4u);
  for (int i = 0; i < 3; ++i)
    set.PlayShootEffect();
  set.GameUpdate(0.5f);
  for (size_t i = 0; i < rest.size(); ++i) {
    const eng::Transform* arm = effect->GetTransform()->Children()[i];
    const eng::Vector2 now =
        arm->GetGameObject()->GetComponent<eng::RectTransform>()->AnchoredPosition();
    // 30 along the arm's up, which points away from the aiming point.
    EXPECT_NEAR((now - rest[i]).Magnitude(), 30, 1e-3f) << i;
    EXPECT_NEAR(now.Magnitude() - rest[i].Magnitude(), 30, 1e-3f) << i;
  }
  // Closed again, the arms are back at rest from the next frame on and stay there.
  set.GameUpdate(30);
  for (const float seconds : {0.0f, 0.5f}) {
    set.GameUpdate(seconds);
    for (size_t i = 0; i < rest.size(); ++i) {
      const eng::Transform* arm = effect->GetTransform()->Children()[i];
      const eng::Vector2 now =
          arm->GetGameObject()->GetComponent<eng::RectTransform>()->AnchoredPosition();
      EXPECT_NEAR((now - rest[i]).Magnitude(), 0, 1e-3f) << i;
    }
  }
}

}  // namespace
