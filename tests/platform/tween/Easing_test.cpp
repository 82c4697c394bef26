/*
 * Checks the easing curves, which map a fraction of time to a fraction of progress. A table pins
 * known points, and further tests cover what the curves share: their two ends and the effect of
 * the overshoot argument.
 */
#include "tween/Easing.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, KnownPoint) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// The values follow from the usual formulas: InOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875. The
// back eases leave the range 0 to 1, with InBack below zero and OutBack above one.
INSTANTIATE_TEST_SUITE_P(
    Points, EasingTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        // The library default is OutQuad.
        EaseCase{Ease::Default, 0.5f, 0.75f}));

TEST(EasingEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on Default being its first value and OutBack its last;
  // an ease added after OutBack would not be covered.
  for (int e = static_cast<int>(Ease::Default); e <= static_cast<int>(Ease::OutBack); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << e;
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
  }
}

TEST(EasingOvershoot, BackEasesPullFurtherWithMoreOvershoot) {
  // At 0.6 an overshoot of 3 gives 1 - 4 * 0.064 + 3 * 0.16 = 1.224, against about 1.099 by
  // default.
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f));
  // Without overshoot only the cubic term is left, 1 - 0.5^3 = 0.875, the same as OutCubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f),
              1e-6f);
}

}  // namespace
}  // namespace eng
