/*
 * Exercises the engine's seeded random source: repeatable sequences, exact pinned values, the
 * bounds of ranges, the reach of sphere and circle points, and shuffling. The generator is static
 * state that the draws share and advance, so the order of calls matters and a test that compares
 * sequences seeds with InitState first. The fixture runs ResetRegistry::ResetAll on both sides of
 * a test. Draws collects one mixed sequence for the seed test to compare as a whole.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

#include "engine/ResetRegistry.h"

namespace eng {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRegistry::ResetAll(); }
  void TearDown() override { ResetRegistry::ResetAll(); }
};

// A mix of every kind of draw, so that a change in how any of them consumes the generator shows.
std::vector<float> Draws() {
  // Each of the four rounds adds 3 + 8 + 3 = 14 values, 56 in all. The deck is not sorted again
  // between rounds, so a difference in one shuffle carries on into the later ones.
  std::vector<float> draws;
  std::vector<int> deck(8);
  std::iota(deck.begin(), deck.end(), 0);
  for (int i = 0; i < 4; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-2.0f, 2.0f));
    draws.push_back(Random::Value());
    Random::Shuffle(deck.begin(), deck.end());
    draws.insert(draws.end(), deck.begin(), deck.end());
    draws.push_back(Random::InsideUnitSphere().x);
    draws.push_back(Random::OnUnitSphere().y);
    draws.push_back(Random::InsideUnitCircle().x);
  }
  return draws;
}

TEST_F(RandomTest, SameSeedSameDrawsAndResetRestartsTheLastSeed) {
  Random::InitState(7);
  const std::vector<float> seven = Draws();
  Random::InitState(7);
  EXPECT_EQ(Draws(), seven);

  Random::InitState(8);
  const std::vector<float> eight = Draws();
  EXPECT_NE(eight, seven);
  // The reset goes back to the start of the last seed given, 8, and not to a built-in one. Without
  // it the next Draws would carry on from where eight stopped.
  ResetRegistry::ResetAll();
  EXPECT_EQ(Draws(), eight);
}

// Pinned values: saved runs and tests replay the same on every platform and standard library.
TEST_F(RandomTest, DrawsDoNotDependOnThePlatform) {
  Random::InitState(42);
  std::vector<int> ranges;
  for (int i = 0; i < 6; ++i)
    ranges.push_back(Random::Range(0, 100));
  // The shuffle continues from the state the six ranges left behind, so an extra draw before this
  // point would change the expected deck as well.
  std::vector<int> deck(10);
  std::iota(deck.begin(), deck.end(), 0);
  Random::Shuffle(deck.begin(), deck.end());
  EXPECT_EQ(ranges, (std::vector<int>{42, 67, 76, 14, 26, 35}));
  EXPECT_EQ(deck, (std::vector<int>{3, 1, 7, 2, 8, 4, 9, 6, 5, 0}));
}

TEST_F(RandomTest, IntRangeNeverReachesMax) {
  struct Case {
    int min;
    int max;
  };
  // {5, 5} and {7, 2} are empty and reversed ranges, which must return min. {INT_MIN, INT_MAX} is
  // wider than an int can hold, so computing max - min as int would overflow. {INT_MAX - 1,
  // INT_MAX} leaves one possible value.
  const Case cases[] = {{0, 1},
                        {-3, 3},
                        {5, 5},
                        {7, 2},
                        {INT_MIN, INT_MAX},
                        {INT_MAX - 1, INT_MAX},
                        {INT_MIN, INT_MIN + 2}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int value = Random::Range(c.min, c.max);
      if (c.max <= c.min) {
        ASSERT_EQ(value, c.min) << c.min << ".." << c.max;
      } else {
        ASSERT_GE(value, c.min) << c.min << ".." << c.max;
        ASSERT_LT(value, c.max) << c.min << ".." << c.max;
      }
      seen.insert(value);
    }
    // Widening to 64 bits keeps the widest case from overflowing; the int subtraction below runs
    // only for narrow ranges. {-3, 3} must show all 6 of its values, while {7, 2} gives -5, which
    // max lifts to the single value min.
    if (int64_t{c.max} - c.min <= 6) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(std::max(1, c.max - c.min)))
          << c.min << ".." << c.max;
    }
  }
}

TEST_F(RandomTest, FloatRangeStaysBetweenItsEndsInEitherOrder) {
  struct Case {
    float min;
    float max;
  };
  // Unlike the int overload, both ends are allowed here and may come in either order. From
  // -FLT_MAX to FLT_MAX the difference overflows to infinity, so a result scaled by a plain max -
  // min would fail the bounds.
  const Case cases[] = {{0, 1}, {5, -5}, {2, 2}, {-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}};
  for (const Case& c : cases) {
    const float low = std::min(c.min, c.max);
    const float high = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      const float value = Random::Range(c.min, c.max);
      ASSERT_GE(value, low) << c.min << ".." << c.max;
      ASSERT_LE(value, high) << c.min << ".." << c.max;
    }
  }
  for (int i = 0; i < 5000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

TEST_F(RandomTest, SpherePointsFillTheirShape) {
  float lowest = 0;
  float highest = 0;
  float farthest = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 inside = Random::InsideUnitSphere();
    ASSERT_LE(inside.SqrMagnitude(), 1.0f);
    // Points on the surface get a tolerance because their length is subject to float rounding;
    // points inside must not pass 1 at all.
    ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    const Vector2 circle = Random::InsideUnitCircle();
    ASSERT_LE(circle.SqrMagnitude(), 1.0f);
    lowest = std::min({lowest, inside.x, inside.y, inside.z, circle.x, circle.y});
    highest = std::max({highest, inside.x, inside.y, inside.z, circle.x, circle.y});
    farthest = std::max(farthest, inside.SqrMagnitude());
  }
  // These limits catch points that stay in the middle of the shape. The extremes are pooled over
  // all five coordinates, so they say nothing of a single axis. farthest is a squared length, so
  // 0.95 means a distance of about 0.975.
  EXPECT_LT(lowest, -0.9f);
  EXPECT_GT(highest, 0.9f);
  EXPECT_GT(farthest, 0.95f);
}

TEST_F(RandomTest, ShuffleIsAPermutationThatDependsOnTheSeed) {
  std::vector<int> sorted(50);
  std::iota(sorted.begin(), sorted.end(), 0);
  // Seeds again and starts from a fresh sorted copy on each call, so the result depends on the
  // seed alone and not on earlier shuffles.
  auto shuffled = [&](uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> deck = sorted;
    Random::Shuffle(deck.begin(), deck.end());
    return deck;
  };
  const std::vector<int> first = shuffled(3);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), sorted.begin()));
  EXPECT_NE(first, sorted);
  EXPECT_EQ(shuffled(3), first);
  EXPECT_NE(shuffled(4), first);

  std::vector<int> empty;
  Random::Shuffle(empty.begin(), empty.end());
  std::vector<int> one{9};
  Random::Shuffle(one.begin(), one.end());
  EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace
}  // namespace eng
