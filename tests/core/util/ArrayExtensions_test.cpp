/*
 * Exercises random picks, removal, shuffling and counting on small containers. Picks return an
 * optional, so an empty list gives no value instead of failing. The picks are random, so the tests
 * check properties that hold for whichever element is drawn.
 */
#include "core/util/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/util/EnumerableExtension.h"
#include "support/EngineTest.h"

namespace {

class ArrayExtensionsTest : public test::EngineTest {};

TEST_F(ArrayExtensionsTest, RandomPicksAnswerNoneForEmptyLists) {
  const std::vector<int> empty;
  EXPECT_EQ(EnumerableExtension::PickRandom(empty), std::nullopt);
  EXPECT_EQ(ArrayExtensions::Random(empty), std::nullopt);
  std::vector<int> none;
  EXPECT_EQ(ArrayExtensions::ExtractRandomValue(none, false), std::nullopt);

  const std::vector<int> values = {4, 8, 15};
  for (int i = 0; i < 20; ++i) {
    const int v = EnumerableExtension::PickRandom(values).value();
    EXPECT_NE(std::find(values.begin(), values.end(), v), values.end());
  }
}

TEST_F(ArrayExtensionsTest, ExtractRandomValueTakesTheElementOutUnlessItKeepsTheLastOne) {
  std::vector<int> one = {7};
  // With the flag set, the only element is returned but left in the list; without it, the list
  // ends up empty.
  EXPECT_EQ(ArrayExtensions::ExtractRandomValue(one, true), 7);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(ArrayExtensions::ExtractRandomValue(one, false), 7);
  EXPECT_TRUE(one.empty());

  std::vector<int> three = {1, 2, 3};
  const int taken = ArrayExtensions::ExtractRandomValue(three, true).value();
  EXPECT_EQ(three.size(), 2u);
  // The three values are distinct, so not finding the taken one shows that this very element was
  // removed.
  EXPECT_EQ(std::find(three.begin(), three.end(), taken), three.end());
}

TEST_F(ArrayExtensionsTest, ShuffleIsAPermutationAndCountsAddUp) {
  const std::vector<int> values = {1, 2, 3, 4, 5, 6, 7, 8};
  // The shuffle returns a new list and leaves its source alone; sorting the result must give the
  // source back.
  std::vector<int> shuffled = EnumerableExtension::Shuffle(values);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, values);

  std::map<int, int> counts;
  EnumerableExtension::SetOrIncrement(counts, 3);
  EnumerableExtension::SetOrIncrement(counts, 3);
  EnumerableExtension::SetOrIncrement(counts, 9);
  EXPECT_EQ(counts[3], 2);
  // The total adds the counts, 2 for key 3 and 1 for key 9, not the keys.
  EXPECT_EQ(EnumerableExtension::Total(counts), 3);

  int sum = 0;
  ArrayExtensions::Action(values, [&](int v) { sum += v; });
  EXPECT_EQ(sum, 36);
}

}  // namespace
