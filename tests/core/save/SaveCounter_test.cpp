/*
 * Checks the saturating arithmetic for saved counters: Sum and Add stop at the int limits, while
 * AddCount also keeps the result at 0 or above.
 */
#include "core/save/SaveCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(SaveCounterTest, AStepStopsAtTheIntLimits) {
  // The amount is 64 bits wide, so -1 plus INT64_MIN would overflow even an int64_t and still has
  // to give INT_MIN. INT_MIN plus INT_MAX is in range and must come out exactly, as -1.
  const struct {
    int value;
    int64_t amount;
    int sum;
  } cases[] = {{5, -3, 2},
               {INT_MAX, 1, INT_MAX},
               {INT_MAX - 1, 5, INT_MAX},
               {INT_MIN, -1, INT_MIN},
               {INT_MIN, INT_MAX, -1},
               {0, INT64_MAX, INT_MAX},
               {-1, INT64_MIN, INT_MIN},
               {7, 0, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(SaveCounter::Sum(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    int counter = c.value;
    SaveCounter::Add(counter, c.amount);
    EXPECT_EQ(counter, c.sum) << c.value << " + " << c.amount;
  }
}

// Keys and phones: a tampered negative count steps from 0 and no step goes below 0.
TEST(SaveCounterTest, ACountOfThingsHeldIsNeverNegative) {
  // INT_MIN plus 1 gives 1, because the value is raised to 0 before the step; 1 minus 2 gives 0,
  // because the result is limited too.
  const struct {
    int value;
    int64_t amount;
    int count;
  } cases[] = {{0, 1, 1},  {-3, 1, 1}, {INT_MIN, 1, 1}, {INT_MAX, 1, INT_MAX},
               {3, -2, 1}, {1, -2, 0}, {-5, -2, 0},     {4, 0, 4}};
  for (const auto& c : cases) {
    int counter = c.value;
    SaveCounter::AddCount(counter, c.amount);
    EXPECT_EQ(counter, c.count) << c.value << " + " << c.amount;
  }
}

}  // namespace
