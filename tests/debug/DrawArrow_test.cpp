/*
 * Checks the line segments that DrawArrow leaves in DebugDraw, for gizmo arrows and for debug
 * arrows. The tests draw an arrow and hand the same numbers to ExpectArrow, which works out the
 * geometry again from them; a zero direction is checked by hand. DebugDraw keeps its lines and the
 * gizmo colour between calls, so the lines are cleared before a second arrow is drawn.
 */
#include "debug/DrawArrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/DebugDraw.h"
#include "support/EngineTest.h"
#include "support/ExpectNear.h"

namespace {

using eng::Color;
using eng::DebugDraw;
using eng::Vector3;

class DrawArrowTest : public test::EngineTest {};

// A ray along the direction, then four head rays of the head length from the point at the arrow
// position, each leaning back from the direction by the head angle, pitched and yawed both ways.
void ExpectArrow(const Vector3& pos, const Vector3& direction, const Color& color, bool gizmo,
                 float length, float angle, float at) {
  const auto& lines = DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 5u);
  test::ExpectNear(lines[0].from, pos);
  test::ExpectNear(lines[0].to, pos + direction);
  // `at` is a fraction of the shaft: from {1, 2, 3} along {0, 0, 4}, 0.5 puts the head at {1, 2,
  // 5}.
  const Vector3 start = pos + direction * at;
  const Vector3 back = direction.Normalized() * -1.0f;
  for (const eng::DebugLine& line : lines) {
    EXPECT_EQ(line.color, color);
    EXPECT_EQ(line.gizmo, gizmo);
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    test::ExpectNear(lines[i].from, start);
    const Vector3 ray = lines[i].to - lines[i].from;
    EXPECT_NEAR(ray.Magnitude(), length, 1e-4f);
    const float cosine = Vector3::Dot(ray.Normalized(), back);
    // Rounding can lift the cosine just above 1, where acos gives NaN, so it is capped first.
    EXPECT_NEAR(std::acos(std::fmin(cosine, 1.0f)) * 180.0f / 3.14159265f, angle, 0.01f);
  }
  // Pitched up and down, yawed left and right: opposite pairs.
  test::ExpectNear((lines[1].to - start) + (lines[2].to - start),
                   back * (2 * length) * std::cos(angle * 3.14159265f / 180.0f), 1e-3f);
  // The sideways parts of a pair cancel, leaving twice the backward part: for length 0.5 and 30
  // degrees, 2 * 0.5 * 0.866 = 0.866.
  test::ExpectNear((lines[3].to - start) + (lines[4].to - start),
                   back * (2 * length) * std::cos(angle * 3.14159265f / 180.0f), 1e-3f);
}

TEST_F(DrawArrowTest, AGizmoArrowTakesAndKeepsItsColour) {
  DrawArrow::ForGizmo({1, 2, 3}, {0, 0, 4}, Color::red(), 0.5f, 30.0f, 0.5f);
  ExpectArrow({1, 2, 3}, {0, 0, 4}, Color::red(), true, 0.5f, 30.0f, 0.5f);
  EXPECT_EQ(DebugDraw::GizmoColor(), Color::red());

  DebugDraw::Clear();
  // No colour is passed and Clear leaves the gizmo colour, so the red of the first arrow is
  // expected again.
  DrawArrow::ForGizmo({0, 0, 0}, {3, 0, 0}, 1.0f, 20.0f, 1.0f);
  ExpectArrow({0, 0, 0}, {3, 0, 0}, Color::red(), true, 1.0f, 20.0f, 1.0f);
}

TEST_F(DrawArrowTest, ADebugArrowIsDrawnAsDebugLinesAndLeavesTheGizmoColour) {
  DrawArrow::ForDebug({0, 1, 0}, {2, 2, 0}, Color::green(), 0.25f, 45.0f, 1.0f);
  ExpectArrow({0, 1, 0}, {2, 2, 0}, Color::green(), false, 0.25f, 45.0f, 1.0f);
  EXPECT_EQ(DebugDraw::GizmoColor(), Color::white());

  DebugDraw::Clear();
  // Leaves out the optional arguments; the values below are their defaults.
  DrawArrow::ForDebug({0, 0, 0}, {0, -1, 1});
  ExpectArrow({0, 0, 0}, {0, -1, 1}, Color::white(), false, 0.25f, 20.0f, 1.0f);
}

TEST_F(DrawArrowTest, AZeroDirectionDrawsNoHead) {
  DrawArrow::ForGizmo({1, 1, 1}, Vector3::zero(), Color::blue(), 0.25f, 20.0f, 1.0f);
  ASSERT_EQ(DebugDraw::Lines().size(), 1u);
  EXPECT_EQ(DebugDraw::Lines()[0].from, DebugDraw::Lines()[0].to);
}

}  // namespace
