#include "FrameTimes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The run's quantiles agree with the exact ones to a thousandth, the level's are exact and start
// over at each level's end.
TEST(FrameTimesTest, QuantilesOfTheLevelAndOfTheRun) {
  FrameTimes times;
  EXPECT_EQ(times.RunQuantile(0.5), 0);
  EXPECT_EQ(times.LevelQuantile(0.5), 0);
  std::vector<double> all;
  for (int level = 0; level < 3; ++level) {
    for (int i = 1; i <= 1000; ++i) {
      const double seconds = 0.0001 * i * (level + 1);
      times.Add(seconds);
      all.push_back(seconds);
    }
    EXPECT_EQ(times.LevelFrames(), 1000u);
    EXPECT_DOUBLE_EQ(times.LevelQuantile(0.5), 0.0001 * 500 * (level + 1));
    EXPECT_DOUBLE_EQ(times.LevelQuantile(0.99), 0.0001 * 990 * (level + 1));
    times.EndLevel();
  }
  EXPECT_EQ(times.LevelFrames(), 0u);
  EXPECT_EQ(times.Frames(), 3000u);
  std::sort(all.begin(), all.end());
  double total = 0;
  for (const double s : all)
    total += s;
  EXPECT_NEAR(times.Total(), total, 1e-9);
  for (const double q : {0.0, 0.5, 0.99, 1.0}) {
    SCOPED_TRACE(q);
    const double exact = all[static_cast<size_t>(q * (all.size() - 1))];
    EXPECT_NEAR(times.RunQuantile(q), exact, exact * 0.001);
  }
}

// A run of any length holds the memory of its longest level, not of its frames.
TEST(FrameTimesTest, ALongRunHoldsTheSameMemory) {
  FrameTimes times;
  const auto playLevel = [&times] {
    for (int i = 0; i < 2000; ++i)
      times.Add(0.0002 + 0.000001 * (i % 50));
    times.EndLevel();
  };
  playLevel();
  const size_t held = times.HeldBytes();
  for (int level = 0; level < 300; ++level)
    playLevel();
  EXPECT_EQ(times.HeldBytes(), held);
  EXPECT_EQ(times.Frames(), 301u * 2000u);
}

}  // namespace
