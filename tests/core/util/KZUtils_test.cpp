/*
 * Covers a set of helpers: JSON array readers for one, two and three levels of nesting, line and
 * rotation geometry, weighted choice, and timing. The readers share one failure path: they log a
 * warning and read the default text given as second argument. The timing helpers take the engine's
 * clock, so tests step frames to move them.
 */
#include "core/util/KZUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using Rows = std::vector<std::vector<int>>;

class KZUtilsTest : public test::EngineTest {};

TEST_F(KZUtilsTest, JsonWrapReadsBareAndWrappedArrays) {
  EXPECT_EQ(KZUtils::JsonWrap<int>::FromJson("[1,2,3]", ""), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(KZUtils::JsonWrap<int>::FromJson(R"({"array":[1,2,3]})", ""),
            (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(KZUtils::JsonWrap<std::string>::FromJson(R"(["a","b"])", ""),
            (std::vector<std::string>{"a", "b"}));
  // An object without the array is valid JSON, so it gives an empty list and no warning.
  EXPECT_TRUE(KZUtils::JsonWrap<int>::FromJson("{}", "").empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
}

TEST_F(KZUtilsTest, JsonWrapFallsBackToTheDefaultWithAWarning) {
  EXPECT_EQ(KZUtils::JsonWrap<int>::FromJson("not json", "[4,5]"), (std::vector<int>{4, 5}));
  EXPECT_TRUE(log.Contains("Failed To parse not json, with default [4,5]", eng::LogLevel::Warning));
  log.Clear();
  // When the default gives nothing either, the result is empty and there is still a single
  // warning.
  EXPECT_TRUE(KZUtils::JsonWrap<int>::FromJson("[1,", "").empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
}

TEST_F(KZUtilsTest, JsonWrap2ReadsRows) {
  struct Case {
    std::string json;
    std::string fallback;
    Rows expected;
    size_t warnings;
  };
  const std::vector<Case> cases = {
      {"[[1,2],[3,4]]", "", {{1, 2}, {3, 4}}, 0},
      {" [ [1, 2] , [3] ] ", "", {{1, 2}, {3}}, 0},
      {"[[5]]", "", {{5}}, 0},
      {"[[1,2],[]]", "", {{1, 2}}, 1},    // the empty row fails; rows before it are kept
      {"[[1,2],[]]", "[[9]]", {{9}}, 1},  // or the default is read
      {"[[1,2],[3", "", {}, 1},           // an inner array that never closes
      {"nothing", "", {}, 1},
      {"[]", "", {}, 1},
  };
  // The log is emptied for each case because the warnings are counted per case.
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(KZUtils::JsonWrap2<int>::FromJson(c.json, c.fallback), c.expected) << c.json;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warnings) << c.json;
  }
}

TEST_F(KZUtilsTest, JsonWrap3ReadsBlocksOfRows) {
  using Blocks = std::vector<Rows>;
  EXPECT_EQ(KZUtils::JsonWrap3<int>::FromJson("[[[1,2],[3]],[[4]]]", ""),
            (Blocks{{{1, 2}, {3}}, {{4}}}));
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
  // The second block never closes, so the default replaces the whole result, including the first
  // block that could be read.
  EXPECT_EQ(KZUtils::JsonWrap3<int>::FromJson("[[[1]],[[2]", "[[[7]]]"), (Blocks{{{7}}}));
  EXPECT_TRUE(
      log.Contains("Failed To parse [[[1]],[[2], with default [[[7]]]", eng::LogLevel::Warning));
}

TEST_F(KZUtilsTest, IntermediateText) {
  KZUtils::Intermediate rows;
  rows.array = {"[1]", "[2]"};
  // The separator follows each row, the last one too.
  EXPECT_EQ(rows.ToString(), "[1]  :  [2]  :  ");
}

TEST(KZUtilsMathTest, LineLineIntersection) {
  using eng::Vector3;
  struct Case {
    Vector3 p1, v1, p2, v2;
    bool crosses;
    Vector3 at;
  };
  // Lines are given by a point and a direction and have no ends: the first pair meets at x = 2,
  // beyond the tip of the direction (1,0,0). In the second, (t, t) meets (s, 2 - s) at t = s = 1.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}, true, {2, 0, 0}},
      {{0, 0, 0}, {1, 1, 0}, {0, 2, 0}, {1, -1, 0}, true, {1, 1, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, false, {0, 0, 0}},  // parallel
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}, false, {0, 0, 0}},  // skew
  };
  for (const Case& c : cases) {
    // The starting value differs from each expected one, so a failed call is seen to write zero
    // and not to leave the output alone.
    Vector3 at(9, 9, 9);
    EXPECT_EQ(KZUtils::LineLineIntersection(at, c.p1, c.v1, c.p2, c.v2), c.crosses);
    EXPECT_TRUE(Vector3::Approximately(at, c.at)) << at;
  }
}

TEST(KZUtilsMathTest, WeightedRandom) {
  const std::vector<char> values = {'a', 'b'};
  EXPECT_EQ(KZUtils::WeightedRandom(values, {0.2f, 0.3f}, 0.9f), 'a');  // no sum reaches 0.9
  // The first running sum that reaches the roll wins: 0.1 falls within 0.2 and gives 'a', while
  // 0.4 passes 0.2 and falls within 0.5, giving 'b'. A roll no sum reaches gives the first value.
  EXPECT_EQ(KZUtils::WeightedRandom(values, {0.2f, 0.3f}, 0.1f), 'a');
  EXPECT_EQ(KZUtils::WeightedRandom(values, {0.2f, 0.3f}, 0.4f), 'b');
  EXPECT_EQ(KZUtils::WeightedRandom(values, {0.9f}, 0.95f), 'a');  // lengths differ
  EXPECT_EQ(KZUtils::WeightedRandom(std::vector<char>{}, {}, 0.5f), std::nullopt);
}

TEST(KZUtilsMathTest, Rotations) {
  using eng::Quaternion;
  using eng::Vector3;
  // Two equal points have no direction between them, so the identity is returned.
  EXPECT_TRUE(Quaternion::Approximately(KZUtils::GetRotationBetween({1, 1, 1}, {1, 1, 1}),
                                        Quaternion::identity()));
  const Quaternion q = KZUtils::GetRotationBetween({0, 0, 0}, {5, 0, 0});
  EXPECT_TRUE(Vector3::Approximately(q * Vector3::forward(), Vector3::right()));
  // The offset from the pivot is (1,0,0); a quarter turn about y makes it (0,0,-1), and adding the
  // pivot back gives (1,0,-1).
  EXPECT_TRUE(Vector3::Approximately(
      KZUtils::RotateAroundPoint({2, 0, 0}, {1, 0, 0}, Quaternion::Euler(0, 90, 0)), {1, 0, -1}));
}

// Whole seconds of the engine's calendar time, which frames advance.
TEST_F(KZUtilsTest, GetTimestampCountsWholeSecondsOfTheEngineClock) {
  eng::Time::SetUtcNow(1700000000.75);
  EXPECT_EQ(KZUtils::GetTimestamp(), int64_t{1700000000});
  // Fifteen frames of 1/60 s add 0.25 s, which carries .75 to the next whole second. Before that
  // the fraction is dropped, not rounded.
  StepFrames(15);
  EXPECT_EQ(KZUtils::GetTimestamp(), int64_t{1700000001});
}

TEST_F(KZUtilsTest, TimerCallsOncePerElapsedInterval) {
  int calls = 0;
  // Seven frames last about 0.117 s, which holds two whole intervals of 0.05 s; Run has to be
  // called each frame for the time to add up.
  KZUtils::Timer timer{0.05f, [&] { ++calls; }};
  for (int i = 0; i < 7; ++i) {
    StepFrames(1);
    timer.Run();
  }
  EXPECT_EQ(calls, 2);  // 7 frames of 1/60 s
}

TEST_F(KZUtilsTest, SmoothDampMovesEachAxisAndAnglesGoTheShortWayRound) {
  // The damping calls take no time step, so a frame is run first to give the clock one.
  StepFrames(1);
  eng::Vector3 velocity;
  const eng::Vector3 moved = KZUtils::SmoothDampVec3({0, 0, 0}, {10, -10, 0}, velocity, 0.1f);
  EXPECT_GT(moved.x, 0.0f);
  EXPECT_LT(moved.y, 0.0f);
  EXPECT_EQ(moved.z, 0.0f);
  eng::Vector3 spin;
  // From 350 to 10 the short way is 20 degrees up through 360, not 340 down, so both the angle and
  // its velocity must grow.
  const eng::Vector3 turned = KZUtils::SmoothDampVec3Angle({350, 0, 0}, {10, 0, 0}, spin, 0.1f);
  EXPECT_GT(turned.x, 350.0f);
  EXPECT_GT(spin.x, 0.0f);
}

}  // namespace
