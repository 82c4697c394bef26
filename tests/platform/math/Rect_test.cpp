/*
 * Checks how a rectangle's edges move when set, and that its far edges count as outside.
 */
#include "math/Rect.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RectTest, EdgesAndSetters) {
  Rect r = Rect::MinMaxRect(1, 2, 4, 8);
  EXPECT_EQ(r, Rect(1, 2, 3, 6));
  EXPECT_EQ(r.Center(), Vector2(2.5f, 5));
  // Moves the left edge alone: the right one stays at 4, so the width grows from 3 to 4.
  r.SetXMin(0);
  EXPECT_EQ(r.XMax(), 4);
  EXPECT_EQ(r.width, 4);
  // Keeps the size and moves the corner to minus half of it.
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-2, -3, 4, 6));
}

TEST(RectTest, ContainsIncludesTheMinimumEdgeOnlyAndTouchingIsNotOverlapping) {
  const Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
  EXPECT_FALSE(r.Contains({10, 2}));
  EXPECT_FALSE(r.Contains({2, 5}));
  EXPECT_FALSE(r.Contains({-0.1f, 2}));

  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 1, 1, 1)));
}

}  // namespace
}  // namespace eng
