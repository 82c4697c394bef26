/*
 * Fixes the built-in table of upgrade limits, its JSON form, and the reading of the game config's
 * remote default in that form.
 */
#include "meta/UpgradesMinMax.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

#include "engine/Serializer.h"
#include "monetization/TelvKitGameConfig.h"

namespace {

TEST(UpgradesMinMaxTest, ANewTableHoldsTheBuiltInRowsInOrder) {
  // The rows are compared by index, so their order counts. Min is not the lower number in every
  // row: reload speed runs from 3.5 to 1.
  const struct {
    Upgrade::Type type;
    float min, max;
  } rows[] = {{Upgrade::Type::Damage, 0, 200},         {Upgrade::Type::Ammo, 0, 50},
              {Upgrade::Type::RealoadSpeed, 3.5f, 1},  {Upgrade::Type::Stability, 3, 0.25f},
              {Upgrade::Type::FireRate, 0.85f, 0.05f}, {Upgrade::Type::ZoomInSpeed, 0.5f, 0.1f},
              {Upgrade::Type::Silencer, 1, 6}};
  const UpgradesMinMax table;
  ASSERT_EQ(table.minMax.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(table.minMax[i].upgrade, rows[i].type) << i;
    EXPECT_FLOAT_EQ(table.minMax[i].min, rows[i].min) << i;
    EXPECT_FLOAT_EQ(table.minMax[i].max, rows[i].max) << i;
  }
}

TEST(UpgradesMinMaxTest, TheTextFormat) {
  const eng::Json json = eng::ToJson(UpgradesMinMax());
  ASSERT_TRUE(json.contains("minMax"));
  EXPECT_EQ(json["minMax"][0], eng::Json::parse(R"({"upgrade": 1, "min": 0.0, "max": 200.0})"));
  // The remote default is in the same format (and, unread, has six rows).
  UpgradesMinMax remote;
  ASSERT_TRUE(eng::FromJsonText(remote, TelvKitGameConfig().upgrades_min_max));
  // A new table starts with seven rows, so six here shows that reading replaces the rows instead
  // of adding to them.
  ASSERT_EQ(remote.minMax.size(), 6u);
  for (const UpgradeLimits& row : remote.minMax)
    EXPECT_NE(row.upgrade, Upgrade::Type::Ammo);
}

}  // namespace
