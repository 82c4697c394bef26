/*
 * Checks the scalar maths helpers with tables of inputs and expected results, concentrating on the
 * edges: values next to zero, negatives, ties, equal ends and the limits of int. The damping
 * functions are stepped many times instead, with value and velocity carried from one call to the
 * next, and the noise is sampled over a grid. Exact comparison is used where a result must be hit
 * to the bit.
 */
#include "math/Mathf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace eng {
namespace {

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorOfAFewFloatSteps) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the values: at 1e6 a difference of 0.5 passes and 2 fails, at 100
  // about 0.00005 passes and 0.0002 fails. Next to zero even 1e-7 counts as different.
  const Case cases[] = {
      {1.0f, 1.0f, true},         {0.0f, 1e-7f, false},       {0.0f, 1e-6f, false},
      {0.0f, -5e-7f, false},      {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false},
      {100.0f, 100.00005f, true}, {100.0f, 100.0002f, false}, {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
  }
}

TEST(MathfTest, ClampChecksMinBeforeMax) {
  struct Case {
    float value, min, max, expected;
  };
  const Case cases[] = {
      {5, 0, 10, 5},
      {-1, 0, 10, 0},
      {11, 0, 10, 10},
      // min > max: below min gives min, everything else gives max.
      {5, 10, 0, 10},
      {15, 10, 0, 0},
      {-5, 10, 0, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected)
        << c.value << " in " << c.min << ".." << c.max;
    // The int overload must agree with the float one; the table holds whole numbers, so the casts
    // lose nothing.
    EXPECT_EQ(
        Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
        static_cast<int>(c.expected));
  }
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfTest, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so the result must come from a comparison and not from
  // the sign bit.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpOfEqualEndsIsZero) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
  // Equal ends would divide by zero, so the answer is fixed at 0 whatever the value.
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
}

TEST(MathfTest, RepeatAndModWrapNegativesIntoTheRange) {
  struct Case {
    float t, length, expected;
  };
  // Whole lengths are added until the value is in range: -720.5 + 3 * 360 = 359.5.
  const Case cases[] = {{370, 360, 10}, {-1, 360, 359},  {-360, 360, 0},    {-720.5f, 360, 359.5f},
                        {0, 360, 0},    {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " mod " << c.length;
  }
  // A tiny negative rounds to length in float; it must come back as 0, not 360.
  const float wrapped = Mathf::Repeat(-1e-6f, 360.0f);
  EXPECT_GE(wrapped, 0.0f);
  EXPECT_LT(wrapped, 360.0f);

  struct IntCase {
    int a, n, expected;
  };
  // The last two rows guard against overflow. For INT_MAX - 1, adding n to the remainder before a
  // second remainder would leave the range of int. INT_MIN is -INT_MAX - 1, so its remainder is
  // -1, and adding n gives INT_MAX - 1.
  const IntCase intCases[] = {{4, 3, 1},
                              {-1, 3, 2},
                              {-3, 3, 0},
                              {-7, 3, 2},
                              {0, 5, 0},
                              {-5, 5, 0},
                              {INT_MAX - 1, INT_MAX, INT_MAX - 1},
                              {INT_MIN, INT_MAX, INT_MAX - 1}};
  for (const IntCase& c : intCases) {
    EXPECT_EQ(Mathf::Mod(c.a, c.n), c.expected) << c.a << " mod " << c.n;
  }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  // With a length of 2 the pattern repeats every 4: 3 is on the way back at 1, and -1 wraps to 3
  // and gives 1 too.
  const float cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::PingPong(c[0], 2), c[1]) << c[0];
}

TEST(MathfTest, DeltaAngleIsTheShortestDifferenceUpToAndIncluding180) {
  struct Case {
    float current, target, expected;
  };
  // The result lies above -180 and up to 180. A half turn is therefore 180 in either direction,
  // while 181 becomes -179.
  const Case cases[] = {{0, 90, 90},   {90, 0, -90},  {10, 350, -20}, {350, 10, 20},
                        {0, 180, 180}, {180, 0, 180}, {0, -180, 180}, {0, 540, 180},
                        {720, 1, 1},   {-30, 30, 60}, {0, 181, -179}, {0, -181, 179}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
        << c.current << " -> " << c.target;
  }
}

TEST(MathfTest, AngleHelpersGoTheShortWayRound) {
  // The short way from 350 to 10 is +20, so half of it gives 360; the result is not wrapped. When
  // the step covers the whole way, as with 30 below, the target comes back as given: 10, not 370.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 10, 4), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 10, 40), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, -10, 4), -3.0f);
}

TEST(MathfTest, RoundingOfHalvesGoesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the same holds below
  // zero.
  const Case cases[] = {{2.5f, 2},  {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                        {-0.5f, 0}, {2.4f, 2}, {2.6f, 3},   {-2.6f, -3}, {7.0f, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
  }
  // A plain cast would cut -0.5 to 0; floor must go down to -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
  struct Case {
    float smoothTime, maxSpeed, deltaTime;
  };
  // Besides an ordinary run these cover a step five times the smoothing time, a speed cap, and a
  // smoothing time of zero. At 2 units a second the capped run needs at least 150 steps of 1/30 to
  // cover 10 units, well within the 2000 given.
  const Case cases[] = {{0.3f, Mathf::kInfinity, 1.0f / 60},
                        {0.1f, Mathf::kInfinity, 0.5f},
                        {1.0f, 2.0f, 1.0f / 30},
                        {0.0f, Mathf::kInfinity, 1.0f / 60}};
  for (const Case& c : cases) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 2000; ++i) {
      // The call updates velocity in place, so each motion needs its own variable, kept between
      // steps and started at 0 here.
      value = Mathf::SmoothDamp(value, 10.0f, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
      ASSERT_LE(value, 10.0f) << "step " << i << " smoothTime " << c.smoothTime;
      ASSERT_GE(value, previous) << "step " << i;
      // The speed cap holds, with a little slack for the spring's own step.
      ASSERT_LE(value - previous, c.maxSpeed * c.deltaTime * 1.001f) << "step " << i;
      previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f) << "smoothTime " << c.smoothTime;
  }
}

TEST(MathfTest, SmoothDampLandsOnTheTargetAndStopsWhenAStepWouldCrossIt) {
  float velocity = 100.0f;
  // At speed 100 a step of 0.1 would cross the gap of 0.1. The value must land exactly on the
  // target and the velocity drop to 0, or the next step would carry it past. The second half
  // mirrors this for downward motion.
  EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 1.0f, Mathf::kInfinity, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);

  velocity = -100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(-9.9f, -10.0f, velocity, 1.0f, Mathf::kInfinity, 0.1f), -10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampAngleCrossesZeroTheShortWay) {
  float angle = 350.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 600; ++i) {
    const float next =
        Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::kInfinity, 1.0f / 60);
    // The angle may only rise, from 350 through 360 towards 370; going the long way round would
    // fall. It isn't wrapped on the way, which is why Repeat is applied at the end.
    ASSERT_GE(next, angle) << "step " << i;
    angle = next;
  }
  EXPECT_NEAR(Mathf::Repeat(angle, 360.0f), 10.0f, 1e-3f);
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int value, next, closest;
  };
  // Zero and negatives give 1. A tie goes up: 6 is as far from 4 as from 8 and gives 8, while 11
  // is nearer to 8. The next power after (1 << 30) + 1 doesn't fit in an int, so the result stays
  // at 1 << 30.
  const Case cases[] = {{-4, 1, 1},   {0, 1, 1},          {1, 1, 1},
                        {2, 2, 2},    {3, 4, 4},          {5, 8, 4},
                        {6, 8, 8},    {11, 16, 8},        {12, 16, 16},
                        {16, 16, 16}, {1000, 1024, 1024}, {(1 << 30) + 1, 1 << 30, 1 << 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
  }
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  // Zero needs its own check, since it also passes the common bit test value & (value - 1) == 0.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange) {
  // Both start at the opposite end of the range, so the first sample replaces them.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = -200; i < 200; ++i) {
    for (int j = -20; j < 20; ++j) {
      const float x = i * 0.137f;
      const float y = j * 0.291f + 1000.0f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
      // A step of 0.001 in x may change the value by at most 0.005, which rules out jumps at cell
      // borders.
      ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 5e-3f) << x << ", " << y;
      lowest = Mathf::Min(lowest, n);
      highest = Mathf::Max(highest, n);
    }
  }
  // It actually varies, over a good part of the range.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
  // Gradient noise is zero at whole-number points, which is the middle of the 0..1 range. The two
  // points below sit at the same place in neighbouring cells, so they differ only if the cells do.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
  EXPECT_NE(Mathf::PerlinNoise(3.5f, -7.5f), Mathf::PerlinNoise(4.5f, -7.5f));
}

}  // namespace
}  // namespace eng
