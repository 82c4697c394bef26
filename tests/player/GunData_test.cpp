#include "player/GunData.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/Var.h"

namespace {

using eng::LogLevel;
using U = Upgrade::Type;

class GunDataTest : public test::GameFixture {
 protected:
  // A catalogue of one gun (the AWP) with one attachment per stat, for exact numbers.
  GunData* StartWithCatalogue(const std::string& entries) {
    WriteContent("Data/Attachments", R"({"type": "AttachmentsData", "data": [)" + entries + "]}");
    GameResources* resources = StartGame();
    return resources->GetGunData(Gun::Type::AWP);
  }

  static std::string Entry(const std::string& id, U stat, float min, const std::string& values) {
    return R"({"supportedGun": 1001, "id": ")" + id + R"(", "min": )" + std::to_string(min) +
           R"(, "upgrade": {"type": )" + std::to_string(static_cast<int>(stat)) +
           R"(, "values": [)" + values + "]}}";
  }
};

// Both directions of the scale with the built-in limits, the ends and the clamp at 0 and 1000.
TEST_F(GunDataTest, TheInterfaceScaleConvertsThroughTheLimitsTable) {
  struct Case {
    U stat;
    float real;
    int ui;
  };
  const Case toScale[] = {
      {U::FireRate, 0.5f, 437},      // floor((0.85 - 0.5) / 0.8 x 1000)
      {U::FireRate, 0.85f, 0},       // the limit's min
      {U::FireRate, 0.05f, 1000},    // the limit's max
      {U::FireRate, 0.95f, 0},       // worse than the scale: clamped
      {U::FireRate, 0.0f, 1000},     // better than the scale: clamped
      {U::ZoomInSpeed, 0.35f, 375},  // a rounding error short of 375 in floats
      {U::RealoadSpeed, 2.5f, 400},  // 3.5 -> 1
      {U::Stability, 1.6f, 509},     // 3 -> 0.25
      {U::Silencer, 3.5f, 500},      // 1 -> 6: min below max
      {U::Damage, 137.9f, 137},      // Damage and Ammo are their own values, floored
      {U::Ammo, 5.9f, 5},           {U::Ammo, -2.0f, 0},
      {U::Damage, 4000.0f, 1000},   {U::Invalid, 3.0f, 0},
  };
  for (const Case& c : toScale) {
    const UpgradeLimits* limits = Var::GetUpgradeLimit(c.stat);
    const UpgradeLimits none{c.stat, 0, 0};
    EXPECT_EQ(GunData::TranslateBack(c.stat, c.real, limits != nullptr ? *limits : none), c.ui)
        << Upgrade::GetDisplayName(c.stat) << " " << c.real;
  }

  const Case toReal[] = {
      {U::FireRate, 0.4204f, 537}, {U::FireRate, 0.85f, 0},      {U::FireRate, 0.05f, 1000},
      {U::FireRate, 0.05f, 1400},  {U::FireRate, 0.85f, -30},    {U::RealoadSpeed, 1.0f, 1000},
      {U::Stability, 3.0f, 0},     {U::ZoomInSpeed, 0.1f, 1000}, {U::Silencer, 6.0f, 1000},
      {U::Damage, 137.0f, 137},    {U::Ammo, 1000.0f, 1200},     {U::Invalid, 0.0f, 500},
  };
  for (const Case& c : toReal) {
    EXPECT_NEAR(GunData::Translate(c.stat, c.ui), c.real, 1e-6f)
        << Upgrade::GetDisplayName(c.stat) << " " << c.ui;
  }
  // The ends are the limits exactly, not a rounding error away.
  for (const UpgradeLimits& row : Var::upgradeMinMax.minMax) {
    if (!GunData::IsScaled(row.upgrade)) continue;
    EXPECT_EQ(GunData::Translate(row.upgrade, 0), row.min);
    EXPECT_EQ(GunData::Translate(row.upgrade, 1000), row.max);
  }
  // A row whose ends are equal has no scale.
  EXPECT_EQ(GunData::TranslateBack(U::FireRate, 0.3f, UpgradeLimits{U::FireRate, 0.3f, 0.3f}), 0);
}

TEST_F(GunDataTest, AStatStartsOnTheScaleAndRisesByItsIncrements) {
  GunData* awp = StartWithCatalogue(Entry("awp_t_rate", U::FireRate, 0.5f, "50, 50") + "," +
                                    Entry("awp_t_damage", U::Damage, 137.9f, "10, 20, 30") + "," +
                                    Entry("awp_t_zoom", U::ZoomInSpeed, 0.2f, "600, 600"));
  ASSERT_NE(awp, nullptr);
  struct Case {
    U stat;
    int level;
    int ui;
  };
  const Case cases[] = {
      {U::FireRate, 0, 437},    {U::FireRate, 2, 537},     {U::FireRate, -1, 437},
      {U::FireRate, 9, 537},  // the increments stop at the end of the list
      {U::Damage, 0, 137},      {U::Damage, 1, 147},       {U::Damage, 3, 197},
      {U::ZoomInSpeed, 0, 750}, {U::ZoomInSpeed, 1, 1000},  // clamped at the top
  };
  for (const Case& c : cases) {
    EXPECT_EQ(awp->GetUpgradeUIValue(c.stat, c.level), c.ui)
        << Upgrade::GetDisplayName(c.stat) << " level " << c.level;
  }
  EXPECT_NEAR(awp->GetUpgradeValue(U::FireRate, 2), 0.4204f, 1e-6f);
  EXPECT_FLOAT_EQ(awp->GetUpgradeValue(U::Damage, 3), 197);
  EXPECT_FLOAT_EQ(awp->GetInitial(U::Damage), 137.9f);
  EXPECT_EQ(awp->GetUpgrade(U::Damage).values, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(awp->GetUpgradeIncrease(U::Damage, 1), 20);
  EXPECT_EQ(awp->GetUpgradeIncrease(U::Damage, 3), 0);
  EXPECT_EQ(awp->GetUpgradeIncrease(U::Damage, -1), 0);
}

TEST_F(GunDataTest, AStatWithoutAnAttachmentReadsZeroWithOneLogLine) {
  GunData* awp = StartWithCatalogue(Entry("awp_t_damage", U::Damage, 100, "10"));
  ASSERT_NE(awp, nullptr);
  log.Clear();
  EXPECT_EQ(awp->GetUpgradeUIValue(U::Stability, 3), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("AWP", LogLevel::Warning));
  EXPECT_EQ(awp->GetInitial(U::Stability), 0);
  EXPECT_TRUE(awp->GetUpgrade(U::Stability).values.empty());
  EXPECT_FALSE(awp->IsUpgradeAvailable(U::Stability));
}

TEST_F(GunDataTest, AnUpgradeIsAvailableWhileTheGunTakesItAndLevelsRemain) {
  GameResources* resources = StartGame();
  GunData* awp = resources->GetGunData(Gun::Type::AWP);
  Arsenal& arsenal = Var::save->arsenal;
  // Locked: fitted, not owned (level -1), so it can be bought.
  EXPECT_TRUE(awp->IsUpgradeAvailable(U::Ammo));
  arsenal.UnlockGun(Gun::Type::AWP, *awp);
  EXPECT_TRUE(awp->IsUpgradeAvailable(U::Ammo));
  const int levels = static_cast<int>(awp->GetUpgrade(U::Ammo).values.size());
  arsenal.UpgradeAttachment("awp_basic_mag", levels);
  EXPECT_FALSE(awp->IsUpgradeAvailable(U::Ammo));
  // Not fitted to the gun's record: the silencer is in the catalogue, not on the gun.
  EXPECT_FALSE(awp->IsUpgradeAvailable(U::Silencer));
}

TEST_F(GunDataTest, EditorHelpers) {
  GunData data;
  data.weaponName = "AWP";
  data.GenerateUIName();
  EXPECT_EQ(data.uiName, "UI_Gun_AWP");
  EXPECT_FALSE(GunData::Validate(Gun::Type::None));
  EXPECT_TRUE(GunData::Validate(Gun::Type::Sport));
  data.category = Gun::Category::Explosive;
  EXPECT_TRUE(data.IsExplosive());
  ASSERT_EQ(GunData::HoldAnimations().size(), 2u);
  EXPECT_EQ(GunData::HoldAnimations()[1].second, 2.0f);
}

}  // namespace
