/*
 * Checks the map helpers on enum and integer keys: counting up and down, reading with a default,
 * and writing a map as `key=value` pairs joined by semicolons.
 */
#include "core/util/SerializableMapExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class World { Invalid = 0, Bakery = 1, Port = 3 };

TEST(SerializableMapExtensionsTest, IncrementIntStartsAbsentKeysAtZero) {
  eng::SerializableMap<World, int> counters;
  SerializableMapExtensions::IncrementInt(counters, World::Bakery, 3);
  EXPECT_EQ(counters[World::Bakery], 3);
  SerializableMapExtensions::IncrementInt(counters, World::Bakery, -1);
  EXPECT_EQ(counters[World::Bakery], 2);

  // A map whose values are not int is left as it was; not even the key is added.
  eng::SerializableMap<World, float> notInts;
  SerializableMapExtensions::IncrementInt(notInts, World::Port, 3);
  EXPECT_TRUE(notInts.Empty());
}

TEST(SerializableMapExtensionsTest, GetOrDefaultAndText) {
  eng::SerializableMap<World, std::string> names;
  EXPECT_EQ(SerializableMapExtensions::GetOrDefault(names, World::Port), "");
  names.Set(World::Port, "Level_3_1");
  names.Set(World::Bakery, "Level_1_1");
  EXPECT_EQ(SerializableMapExtensions::GetOrDefault(names, World::Port), "Level_3_1");
  EXPECT_FALSE(names.ContainsKey(World::Invalid));
  // 7 has no enumerator, so the text shows the number. Port stays ahead of Bakery because entries
  // come out in the order they were set.
  names.Set(static_cast<World>(7), "Level_7_1");
  EXPECT_EQ(SerializableMapExtensions::ToString(names),
            "Port=Level_3_1;Bakery=Level_1_1;7=Level_7_1");
  eng::SerializableMap<int, bool> flags;
  EXPECT_EQ(SerializableMapExtensions::ToString(flags), "");
  flags.Set(2, true);
  flags.Set(5, false);
  EXPECT_EQ(SerializableMapExtensions::ToString(flags), "2=True;5=False");
}

}  // namespace
