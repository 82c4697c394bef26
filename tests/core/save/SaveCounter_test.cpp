#include "core/save/SaveCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(SaveCounterTest, AStepStopsAtTheIntLimits) {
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

}  // namespace
