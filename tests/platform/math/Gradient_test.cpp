/*
 * Checks a gradient whose colour and alpha keys are separate lists, each clamped to 0..1, sorted
 * by time and blended on its own.
 */
#include "math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
  // Keys given out of order and outside 0..1 are clamped and sorted.
  const Gradient g({{Color(0, 0, 1), 1.5f}, {Color(1, 0, 0), 0.25f}},
                   {{0.0f, 0.5f}, {1.0f, -2.0f}});
  ASSERT_EQ(g.ColorKeys().size(), 2u);
  EXPECT_EQ(g.ColorKeys()[0].time, 0.25f);
  EXPECT_EQ(g.ColorKeys()[1].time, 1.0f);
  EXPECT_EQ(g.AlphaKeys()[0].time, 0.0f);

  struct Case {
    float time;
    Color expected;
  };
  // At 0.625 the colour is halfway from 0.25 to 1, while alpha is already past its last key at 0.5
  // and stays 0.
  const Case cases[] = {
      {0.0f, Color(1, 0, 0, 1)}, {0.25f, Color(1, 0, 0, 0.5f)}, {0.625f, Color(0.5f, 0, 0.5f, 0)},
      {1.0f, Color(0, 0, 1, 0)}, {7.0f, Color(0, 0, 1, 0)},     {-1.0f, Color(1, 0, 0, 1)},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Color::Approximately(g.Evaluate(c.time), c.expected)) << c.time;
}

TEST(GradientTest, NoKeysIsOpaqueWhiteAndBadTimesStayInRange) {
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
  // A time that is not a number becomes 0, and without alpha keys the colour is opaque.
  const Gradient g({{Color::black(), std::numeric_limits<float>::quiet_NaN()}}, {});
  EXPECT_EQ(g.ColorKeys()[0].time, 0.0f);
  EXPECT_EQ(g.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color::black());
}

}  // namespace
}  // namespace eng
