/*
 * Exercises the per-frame list of debug lines, where each ray is stored as a start and an end
 * point. Stepping a frame or clearing empties the list, while the gizmo colour carries over.
 */
#include "engine/DebugDraw.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using eng::Color;
using eng::DebugDraw;
using eng::DebugLine;
using eng::Vector3;

class DebugDrawTest : public test::EngineTest {};

TEST_F(DebugDrawTest, LinesAreKeptForTheFrameTheyWereDrawnIn) {
  EXPECT_EQ(DebugDraw::GizmoColor(), Color::white());
  DebugDraw::GizmoRay({1, 0, 0}, {0, 2, 0});
  DebugDraw::SetGizmoColor(Color::red());
  DebugDraw::GizmoRay({0, 0, 0}, {0, 0, 1});
  DebugDraw::Ray({0, 1, 0}, {1, 0, 0}, Color::blue());
  // The end is origin plus direction, so {1, 0, 0} with {0, 2, 0} ends at {1, 2, 0}. The last
  // field is true for gizmo rays.
  const std::vector<DebugLine> expected = {{{1, 0, 0}, {1, 2, 0}, Color::white(), true},
                                           {{0, 0, 0}, {0, 0, 1}, Color::red(), true},
                                           {{0, 1, 0}, {1, 1, 0}, Color::blue(), false}};
  EXPECT_EQ(DebugDraw::Lines(), expected);

  StepFrames(1);
  EXPECT_TRUE(DebugDraw::Lines().empty());
  EXPECT_EQ(DebugDraw::GizmoColor(), Color::red()) << "the colour outlasts the frame";
  DebugDraw::Ray({}, {1, 0, 0}, Color::blue());
  DebugDraw::Clear();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
