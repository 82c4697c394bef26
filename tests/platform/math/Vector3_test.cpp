/*
 * Checks the vector types' axes, conversions, angles, projections and interpolation, with most
 * expected values simple enough to work out by hand. Much of it concerns input without a usable
 * direction, such as zero or nearly zero vectors and exact opposites, where a fixed answer is
 * required instead of NaN. Exact equality is used where the arithmetic should leave no rounding
 * error, Near or a tolerance elsewhere.
 */
#include "math/Vector3.h"

#include <gtest/gtest.h>

#include "Near.h"
#include "math/Mathf.h"

namespace eng {
namespace {

using test::Near;

TEST(Vector3Test, AxesAreLeftHanded) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::left(), -Vector3::right());
  EXPECT_EQ(Vector3::back(), -Vector3::forward());
  EXPECT_EQ(Vector3::down(), -Vector3::up());
}

TEST(Vector3Test, IndexConversionsAndScale) {
  Vector3 v(1, 2, 3);
  v[1] = 5;
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 5);
  EXPECT_EQ(v[2], 3);
  // Widening sets z to 0 and narrowing drops it.
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, -6}), Vector3(4, 10, -18));
}

TEST(Vector3Test, NormalizedLeavesNearZeroAtZero) {
  EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
  EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
  // Together with the next line this puts the cutoff between 5e-6 and 2e-5: shorter vectors become
  // zero, longer ones get unit length.
  EXPECT_EQ(Vector3(5e-6f, 0, 0).Normalized(), Vector3::zero());
  EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).Normalized(), Vector3::right()));
  Vector3 v(0, -7, 0);
  v.Normalize();
  EXPECT_EQ(v, Vector3::down());
}

TEST(Vector3Test, Angles) {
  struct Case {
    Vector3 from, to;
    float angle, signedAboutUp;
  };
  // Seen along the up axis, forward to right counts as positive. A half turn is reported as +180,
  // and a zero vector gives 0 for both angles.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), 90, 90},
      {Vector3::forward(), Vector3::left(), 90, -90},
      {Vector3::forward(), {1, 0, 1}, 45, 45},
      {Vector3::forward(), Vector3::back(), 180, 180},
      {Vector3::forward(), {0, 0, 3}, 0, 0},
      {Vector3::zero(), Vector3::right(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from << " " << c.to;
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-4f)
        << c.from << " " << c.to;
  }
  // Tiny angles keep their precision (acos of a dot near 1 would give 0 here).
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), {1e-4f, 0, 1}), 1e-4f * Mathf::kRad2Deg, 1e-7f);
}

TEST(Vector3Test, ProjectReflectAndClamp) {
  // The axis need not be unit length: the dot is 8, divided by the squared length 4 gives 2, and 2
  // * (0, 2, 0) is (0, 4, 0).
  EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
  // A vector already within the limit is returned unchanged, not stretched to it.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), Vector3(0, 0.6f, 0.8f));
  EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
  EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
}

TEST(Vector3Test, InterpolationStopsAtTheEnds) {
  const Vector3 a(0, 0, 0);
  const Vector3 b(10, 0, 0);
  EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(20, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 30), b);

  // Slerp turns the direction and blends the length.
  const Vector3 half = Vector3::Slerp(Vector3::forward() * 2, Vector3::right() * 4, 0.5f);
  // The lengths 2 and 4 blend to 3 while the direction stops halfway, at 45 degrees.
  EXPECT_NEAR(half.Magnitude(), 3.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(half, {1, 0, 1}), 0.0f, 1e-3f);
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::right(), 5), Vector3::right()));
  // Opposite directions leave the plane of the turn open; for horizontal ones it goes about up,
  // passing through right.
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f).Normalized(),
                   Vector3::right()));
  // A zero vector has no direction to turn from, so the blend falls back to a straight line.
  EXPECT_EQ(Vector3::Slerp(Vector3::zero(), b, 0.5f), Vector3(5, 0, 0));
}

TEST(Vector3Test, SmoothDampReachesTheTargetWithoutPassingIt) {
  const Vector3 target(3, -4, 12);
  Vector3 position;
  Vector3 velocity;
  for (int i = 0; i < 600; ++i) {
    // The velocity is passed by reference and carries over from step to step. 600 steps make 10
    // seconds, 40 times the smoothing time, enough to settle.
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::kInfinity, 1.0f / 60);
    // The remaining offset dotted with the target turns negative once the position lies beyond it.
    ASSERT_GE(Vector3::Dot(target - position, target), 0.0f) << "passed it at step " << i;
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));

  // At this speed one step of 0.1 would overshoot the remaining gap by far. The result must land
  // on the target and clear the velocity, or the next call would carry on past it.
  velocity = Vector3(0, 0, 500);
  EXPECT_EQ(Vector3::SmoothDamp({0, 0, 9.9f}, {0, 0, 10}, velocity, 1, Mathf::kInfinity, 0.1f),
            Vector3(0, 0, 10));
  EXPECT_EQ(velocity, Vector3::zero());
}

TEST(Vector2Test, AnglesPerpendicularAndConversions) {
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  // Counter-clockwise is positive in 2D, so swapping the arguments flips the sign.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-4f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
  EXPECT_EQ(Vector2(4, 0).Normalized(), Vector2::right());
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::zero());
}

}  // namespace
}  // namespace eng
