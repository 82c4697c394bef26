/*
 * Checks two lookups that must cope with input outside their range: the value for a level and the
 * name for a type.
 */
#include "meta/Upgrade.h"

#include <gtest/gtest.h>

namespace {

TEST(UpgradeTest, GetValueClampsTheLevelToTheSteps) {
  Upgrade upgrade;
  upgrade.type = Upgrade::Type::Ammo;
  upgrade.values = {1, 2, 5};
  // Level 6 is past the last index, 2, so it reads the last step, 5; level -1 reads the first
  // step, 1.
  const struct {
    int level, value;
  } cases[] = {{-1, 1}, {INT32_MIN, 1}, {0, 1}, {1, 2}, {2, 5}, {3 + 3, 5}, {INT32_MAX, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(upgrade.GetValue(c.level), c.value) << c.level;
  // Designer data without steps reads 0 rather than crashing.
  EXPECT_EQ(Upgrade{}.GetValue(0), 0);
}

TEST(UpgradeTest, DisplayNames) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, "UPGRADE"},      {1, "DAMAGE"},    {2, "ZOOM-IN SPEED"}, {3, "STABILITY"},
               {4, "RELOAD SPEED"}, {5, "FIRE RATE"}, {6, "MAGAZINE"},      {7, "SILENCER"},
               {8, "UPGRADE"},      {-1, "UPGRADE"}};
  for (const auto& c : cases)
    EXPECT_EQ(Upgrade::GetDisplayName(static_cast<Upgrade::Type>(c.type)), c.name) << c.type;
}

}  // namespace
