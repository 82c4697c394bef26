/*
 * Checks PathSmoother on short point lists whose results can be worked out by hand. The fixture
 * builds a component with given settings, and the tests look at smoothing alone, subdivision
 * alone, both together, and degenerate input. Zero iterations or a zero segment length switches
 * the matching stage off, which is how the first two tests separate them.
 */
#include "nav/PathSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using eng::Vector3;
using Points = std::vector<Vector3>;

class PathSmootherTest : public test::EngineTest {
 protected:
  eng::PathSmoother& Smoother(float strength, int iterations, float maxSegmentLength) {
    auto* s = eng::GameObject::Create("Mover")->AddComponent<eng::PathSmoother>();
    s->strength = strength;
    s->iterations = iterations;
    s->maxSegmentLength = maxSegmentLength;
    return *s;
  }
};

float Length(const Points& p) {
  float total = 0;
  for (size_t i = 1; i < p.size(); ++i)
    total += Vector3::Distance(p[i - 1], p[i]);
  return total;
}

TEST_F(PathSmootherTest, OnePassMovesInnerPointsHalfwayToTheirNeighboursMidpoint) {
  const Points out = Smoother(0.5f, 1, 0).Smooth({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}});
  // Each point moves by where its neighbours stood before the pass, not after.
  const Points expected = {{0, 0, 0}, {1, 0, 0.5f}, {2, 0, 0.5f}, {3, 0, 1}};
  // Updating in place would let the third point see its neighbour at z 0.5 instead of 1 and end at
  // 0.375 rather than 0.5.
  ASSERT_EQ(out.size(), expected.size());
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_TRUE(Vector3::Approximately(out[i], expected[i]));
}

TEST_F(PathSmootherTest, SubdividesLongSegmentsEvenly) {
  const Points out = Smoother(0.5f, 0, 0.2f).Smooth({{0, 0, 0}, {1, 0, 0}, {1, 0, 0.3f}});
  // 1 unit in 5 pieces, 0.3 in 2.
  ASSERT_EQ(out.size(), 8u);
  // Index 5 is the original corner, so index 6 is the middle of the short second segment: 0.3 /
  // 0.2 rounds up to two pieces of 0.15.
  EXPECT_TRUE(Vector3::Approximately(out[1], {0.2f, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(out[6], {1, 0, 0.15f}));
  for (size_t i = 1; i < out.size(); ++i)
    EXPECT_LE(Vector3::Distance(out[i - 1], out[i]), 0.2001f);
}

TEST_F(PathSmootherTest, KeepsTheEndsAndShortensAZigzag) {
  const Points zigzag = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}};
  // The mover's settings.
  const Points out = Smoother(0.5f, 3, 0.2f).Smooth(zigzag);
  EXPECT_EQ(out.front(), zigzag.front());
  EXPECT_EQ(out.back(), zigzag.back());
  EXPECT_LT(Length(out), Length(zigzag));
  // Every corner is cut: no inner point is left on the zigzag's outer rows.
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    // The ends lie on z = 0 and must stay there, so the loop leaves them out.
    EXPECT_GT(out[i].z, 0.0f) << i;
    EXPECT_LT(out[i].z, 1.0f) << i;
  }
}

TEST_F(PathSmootherTest, ShortAndBadPathsComeBackSafely) {
  const eng::PathSmoother& s = Smoother(0.5f, 3, 0.2f);
  EXPECT_TRUE(s.Smooth({}).empty());
  EXPECT_EQ(s.Smooth({{1, 2, 3}}), Points({{1, 2, 3}}));
  // A segment of zero length still counts as one piece, so both points are kept.
  EXPECT_EQ(s.Smooth({{1, 2, 3}, {1, 2, 3}}).size(), 2u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN length must not reach the piece count; the segment stays whole.
  EXPECT_EQ(s.Smooth({{0, 0, 0}, {nan, 0, 0}}).size(), 2u);
  const float far = 1e30f;
  // Dividing 1e30 by 0.2 asks for 5e30 pieces, far more than an int can hold, so the count has to
  // be capped before it is converted.
  EXPECT_EQ(s.Smooth({{0, 0, 0}, {far, 0, 0}}).size(),
            static_cast<size_t>(eng::PathSmoother::kMaxPiecesPerSegment) + 1);
}

}  // namespace
