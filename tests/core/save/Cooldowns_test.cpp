/*
 * Checks that Cooldowns keeps normal and epic skin unlock indexes apart and lets the flag choose
 * the map.
 */
#include "core/save/Cooldowns.h"

#include <gtest/gtest.h>

namespace {

TEST(Cooldowns, SkinUnlockIndexReadsTheAskedMapAndAddsMissingGuns) {
  Cooldowns c;
  c.skin_unlock_indexes.Set(Gun::Type::AWP, 2);
  c.epic_skin_unlock_indexes.Set(Gun::Type::AWP, 5);
  EXPECT_EQ(c.GetSkinUnlockIndex(Gun::Type::AWP, false), 2);
  EXPECT_EQ(c.GetSkinUnlockIndex(Gun::Type::AWP, true), 5);
  EXPECT_EQ(c.GetSkinUnlockIndex(Gun::Type::M4A1, true), 0);
  // Reading the missing gun stored its 0, and only in the map that was asked.
  EXPECT_TRUE(c.epic_skin_unlock_indexes.ContainsKey(Gun::Type::M4A1));
  EXPECT_FALSE(c.skin_unlock_indexes.ContainsKey(Gun::Type::M4A1));
}

}  // namespace
