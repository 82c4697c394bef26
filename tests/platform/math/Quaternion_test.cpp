/*
 * Pins down the rotation conventions the engine depends on: degrees, the order of the Euler axes,
 * which factor of a product acts first, and what degenerate input gives. Most checks rotate a
 * known vector or compare two ways of building the same rotation. Comparisons through Near treat q
 * and -q as equal, whereas EXPECT_EQ is kept for results that must be exact, such as the identity
 * returned for a zero vector.
 */
#include "math/Quaternion.h"

#include <gtest/gtest.h>

#include "Near.h"
#include "math/Mathf.h"

namespace eng {
namespace {

using test::Near;

TEST(QuaternionTest, DefaultIsIdentity) {
  // The components are ordered x, y, z, w, with w last.
  EXPECT_EQ(Quaternion{}, Quaternion(0, 0, 0, 1));
  EXPECT_EQ(Quaternion::identity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(QuaternionTest, EulerFollowsTheEngineConventions) {
  struct Case {
    Vector3 euler, in, expected;
  };
  const Case cases[] = {
      {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},  // positive pitch looks down
      {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
      {{90, 0, 0}, Vector3::up(), Vector3::forward()},
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // positive yaw turns right
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 180, 0}, Vector3::right(), Vector3::left()},
      // Roll first, then pitch, then yaw: right -> up -> forward -> right.
      {{90, 90, 90}, Vector3::right(), Vector3::right()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.expected)) << "Euler" << c.euler;
  }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 60, 45}, {-20, 170, 80}, {89, -45, 10}, {120, 30, -60}};
  for (const Vector3& e : angles) {
    // Written Y, X, Z because the rightmost factor acts first: roll, then pitch, then yaw.
    const Quaternion composed =
        Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
    EXPECT_TRUE(Near(Quaternion::Euler(e), composed)) << e;
    EXPECT_TRUE(Near(Quaternion::Euler(e), Quaternion::AngleAxis(e.y, Vector3::up()) *
                                               Quaternion::AngleAxis(e.x, Vector3::right()) *
                                               Quaternion::AngleAxis(e.z, Vector3::forward())))
        << e;
  }
}

TEST(QuaternionTest, CompositionAppliesTheRightHandSideFirst) {
  const Quaternion a = Quaternion::Euler(10, 80, -30);
  const Quaternion b = Quaternion::AngleAxis(70, Vector3(1, 2, 3));
  const Vector3 v(0.3f, -2, 5);
  EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
  // Undoes the turn through the static Inverse; the next line uses the member form, so both are
  // covered.
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-4f));
  EXPECT_TRUE(Near(a * a.Inverse(), Quaternion::identity()));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 euler, reported;
  };
  // Angles come back wrapped into one turn: -10 is reported as 350 and 370 as 10. At a pole only
  // one combination of yaw and roll matters: looking down it is yaw minus roll (30 - 20 = 10),
  // looking up it is yaw plus roll (30 + 20 = 50).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 370, -360}, {45, 10, 0}},
      {{89, 45, 10}, {89, 45, 10}},
      {{-89, 200, -30}, {271, 200, 330}},
      {{89.9f, 120, 60}, {89.9f, 120, 60}},
      {{0, 180, 0}, {0, 180, 0}},
      {{30, 0, 180}, {30, 0, 180}},
      // At the poles the roll folds into the yaw.
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 30, 0}, {270, 30, 0}},
      {{-90, 200, 0}, {270, 200, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Vector3 reported = q.EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(reported[axis], 0.0f) << c.euler;
      // The range is half open, so a full turn must be reported as 0. Rounding a tiny negative
      // angle up to 360 would fail here.
      EXPECT_LT(reported[axis], 360.0f) << c.euler;
      // Compare on the circle, so 359.999 matches 0.
      EXPECT_NEAR(Mathf::DeltaAngle(reported[axis], c.reported[axis]), 0.0f, 2e-3f)
          << "Euler" << c.euler << " reported " << reported;
    }
    // The angles must also rebuild the rotation, which catches a triple that is close axis by axis
    // but wrong as a whole.
    EXPECT_TRUE(Near(Quaternion::Euler(reported), q)) << c.euler << " reported " << reported;
  }
}

TEST(QuaternionTest, EulerAnglesRebuildAnyRotation) {
  // The uneven steps give 1008 combinations, many with a pitch beyond 90 degrees. Those come back
  // as a different triple for the same turn, so rotations are compared here and not angles.
  for (float x = -180; x < 180; x += 23) {
    for (float y = -180; y < 180; y += 41) {
      for (float z = -180; z < 180; z += 53) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        EXPECT_TRUE(Near(Quaternion::Euler(q.EulerAngles()), q)) << Vector3(x, y, z);
      }
    }
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
  struct Case {
    Vector3 forward;
    Quaternion expected;
  };
  // Positive pitch looks down, so (0, -1, 1) needs +45 and the rising (1, 1, 0) needs -45 after a
  // yaw of 90.
  const Case cases[] = {
      {Vector3::forward(), Quaternion::identity()},
      {Vector3::right(), Quaternion::Euler(0, 90, 0)},
      {Vector3::back(), Quaternion::Euler(0, 180, 0)},
      {{0, -1, 1}, Quaternion::Euler(45, 0, 0)},
      {{1, 1, 0}, Quaternion::Euler(-45, 90, 0)},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward);
    EXPECT_TRUE(Near(q, c.expected)) << c.forward;
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.Normalized())) << c.forward;
    // No roll: right stays horizontal.
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-6f) << c.forward;
  }
  // With forward fixed, the up hint can only add roll, here until the rotation's own up lies along
  // world right.
  const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right()));
}

TEST(QuaternionTest, LookRotationFallbacks) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // In these rows up is zero or parallel to forward, so the two span no plane and cannot define a
  // right axis. The result must then be the shortest turn from world forward, as FromToRotation
  // gives it.
  const Vector3 parallel[][2] = {{Vector3::up(), Vector3::up()},
                                 {Vector3::down(), Vector3::up()},
                                 {{0, 3, 0}, {0, -2, 0}},
                                 {Vector3::forward(), Vector3::zero()},
                                 {{1, 2, 3}, Vector3::zero()}};
  for (const auto& [forward, up] : parallel) {
    const Quaternion q = Quaternion::LookRotation(forward, up);
    EXPECT_TRUE(Near(q, Quaternion::FromToRotation(Vector3::forward(), forward))) << forward;
    EXPECT_TRUE(Near(q * Vector3::forward(), forward.Normalized())) << forward;
  }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
  // The lengths differ within some pairs because only direction may count; the last two pairs are
  // exact opposites, where the cross product gives no axis.
  const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                              {{1, 2, 3}, {-3, 0.5f, 2}},
                              {{0, 0, 2}, {0, 0, 5}},
                              {Vector3::up(), Vector3::down()},
                              {{1, 0, 1}, {-1, 0, -1}}};
  for (const auto& [from, to] : pairs) {
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized())) << from << " -> " << to;
    // Reaching the target direction is not enough: a turn with extra twist about it would do so
    // too, but its angle would be larger than the one between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-3f);
  }
  // A horizontal about-face turns about up rather than flipping over.
  const Quaternion turn = Quaternion::FromToRotation(Vector3::forward(), Vector3::back());
  EXPECT_TRUE(Near(turn * Vector3::up(), Vector3::up()));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpClampsAndTakesTheShortPath) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, -1), a));
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 2), b));
  // A quarter of the way from 10 to 90 degrees is 10 + 0.25 * 80 = 30; unclamped, 1.5 gives 10 +
  // 120 = 130.
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 130, 0)));
  // -b is the same rotation; the blend must not go the long way round.
  const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(Near(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 50, 0)));
  // Lerp is compared at the midpoint because there it agrees with Slerp by symmetry; elsewhere the
  // two differ slightly.
  EXPECT_TRUE(Near(Quaternion::Lerp(a, minusB, 0.5f), Quaternion::Euler(0, 50, 0)));
  EXPECT_TRUE(Near(Quaternion::Lerp(a, b, 3), b));
}

TEST(QuaternionTest, AngleRotateTowardsAndAngleAxis) {
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), to), 90.0f, 1e-4f);
  // Negating all four components gives the same rotation, so the angle must be 0 and not 360.
  EXPECT_NEAR(Quaternion::Angle(to, Quaternion(-to.x, -to.y, -to.z, -to.w)), 0.0f, 1e-4f);
  // Small angles keep their precision.
  EXPECT_NEAR(
      Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f,
      1e-5f);

  const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), to, 30);
  EXPECT_TRUE(Near(step, Quaternion::Euler(0, 30, 0)));
  // A step larger than the remaining 90 degrees returns the target itself, exactly and without
  // overshoot.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 200), to);

  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(30, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 30.0f, 1e-4f);
  EXPECT_TRUE(Near(axis, Vector3::up()));
  // The angle is reported as positive, so a turn of -30 about up comes back as 30 about down.
  Quaternion::AngleAxis(-30, Vector3::up()).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 30.0f, 1e-4f);
  EXPECT_TRUE(Near(axis, Vector3::down()));
  Quaternion::identity().ToAngleAxis(angle, axis);
  // The identity turns about no axis in particular, so just the angle is checked.
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace eng
