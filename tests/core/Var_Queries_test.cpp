/*
 * Checks the read-only questions the game asks of Var: what a store pack is worth, which
 * attachment or gun comes next, which skins are left and which platform it runs on. The answers
 * combine the player's save, remote values and built-in tables. Remote values are set before
 * StartGame, and tests that need the save or the gun registry call StartGame first. The mode,
 * limit and platform tests skip it, as those answers need neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "services/Device.h"

namespace {

using eng::LogLevel;

class VarQueriesTest : public test::GameFixture {};

// The digit at the end of a product picks an entry counted from 1, and the word before it picks
// the list, so gems3 is the third gem amount, 2750.
TEST_F(VarQueriesTest, StorePacksReadTheBuiltInAmounts) {
  StartGame();
  const struct {
    const char* product;
    int amount;
    const char* key;
  } cases[] = {{"harlow.sniper.gems3", 2750, "gems"},
               {"harlow.sniper.cash1", 5000, "cash"},
               {"harlow.sniper.gems1", 250, "gems"},
               {"harlow.sniper.gems4", 6000, "gems"},
               {"harlow.sniper.cash4", 200000, "cash"}};
  for (const auto& c : cases) {
    // A leftover value shows that the key is overwritten, not just filled when empty.
    std::string key = "stale";
    EXPECT_EQ(Var::GetCurrencyAmount(c.product, key), c.amount) << c.product;
    EXPECT_EQ(key, c.key) << c.product;
  }
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1u);  // explosive list
}

TEST_F(VarQueriesTest, IdentifiersThatNameNoPackGiveNothingAndLog) {
  StartGame();
  for (const char* product :
       {"", "gems", "x3", "harlow.sniper.gems", "harlow.sniper.coin2", "harlow.sniper.gems0",
        "harlow.sniper.gems5", "harlow.sniper.noads"}) {
    // StartGame logs an error of its own, and each product must add exactly one, so the log is
    // emptied every round.
    log.Clear();
    std::string key;
    EXPECT_EQ(Var::GetCurrencyAmount(product, key), 0) << product;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << product;
  }
}

TEST_F(VarQueriesTest, AStorePackFallsBackToTheBuiltInListWhenTheRemoteOneCannotServeIt) {
  // The gem list is readable but too short for gems3, and the cash list holds no numbers. Each
  // lookup is judged by itself: gems3 and cash2 fall back with one warning each, while gems2 is
  // still served by the remote list without one.
  UseRemote(
      {{"gems_purchase_values", "250, 1000"}, {"cash_purchase_values", "lots, of, cash, please"}});
  StartGame();
  log.Clear();
  std::string key;
  EXPECT_EQ(Var::GetCurrencyAmount("harlow.sniper.gems3", key), 2750);
  EXPECT_EQ(Var::GetCurrencyAmount("harlow.sniper.gems2", key), 1000);
  EXPECT_EQ(Var::GetCurrencyAmount("harlow.sniper.cash2", key), 20000);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(VarQueriesTest, AStorePackReadsTheRemoteList) {
  // The uneven spaces are deliberate: entries are trimmed, so the fourth still reads 7000.
  UseRemote({{"gems_purchase_values", " 300 ,1200, 3000,7000 "}});
  StartGame();
  std::string key;
  EXPECT_EQ(Var::GetCurrencyAmount("harlow.sniper.gems3", key), 3000);
  EXPECT_EQ(Var::GetCurrencyAmount("harlow.sniper.gems4", key), 7000);
}

TEST_F(VarQueriesTest, TheAttachmentOfAStatPrefersTheOneFittedToTheGun) {
  StartGame();
  using U = Upgrade::Type;
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::ZoomInSpeed), "awp_basic_zoom");
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::Ammo), "awp_basic_mag");
  // Not fitted: the catalogue's first of the gun and stat.
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::Silencer), "awp_silencer");
  GunSave* awp = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  // The basic zoom remains the catalogue's first, so getting the improved scope back shows that
  // the fitted one goes ahead of catalogue order.
  awp->RemoveAttachment("awp_basic_zoom");
  awp->AddAttachment("awp_improved_scope");
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::ZoomInSpeed), "awp_improved_scope");
  // No candidate at all.
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::M4A1, U::ZoomInSpeed), "");
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::Invalid), "");
  // A gun without a record takes the first candidate.
  Var::save->arsenal.guns.clear();
  EXPECT_EQ(Var::GetAttachmentIdFromUpgrade(Gun::Type::AWP, U::ZoomInSpeed), "awp_basic_zoom");
}

TEST_F(VarQueriesTest, TheNextUnlockableGunIsTheFirstLockedOneOfTheList) {
  GameResources* resources = StartGame();
  Arsenal& arsenal = Var::save->arsenal;
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::VSS);
  // Each unlock changes the live save, so the next query moves along the list. When nothing on it
  // is locked the answer is None.
  arsenal.UnlockGun(Gun::Type::VSS, *resources->GetGunData(Gun::Type::VSS));
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::Panzerfaust);
  arsenal.UnlockGun(Gun::Type::Panzerfaust, *resources->GetGunData(Gun::Type::Panzerfaust));
  arsenal.UnlockGun(Gun::Type::AK47, *resources->GetGunData(Gun::Type::AK47));
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::None);
}

TEST_F(VarQueriesTest, TheNextUnlockableGunSkipsEntriesItCannotUse) {
  // Words, an empty entry and a number with a letter behind it must be passed over without ending
  // the search.
  UseRemote({{"chest_room_unlockables", "abc, 9999,,1004x, 1003 ,1004"}});
  StartGame();
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::AK47);
  // A gun without a record does not count as locked, so clearing the records leaves nothing to
  // offer.
  Var::save->arsenal.guns.clear();
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::None);
}

TEST_F(VarQueriesTest, ModesCategoriesAndDefaults) {
  EXPECT_EQ(Var::GetCategoryFromMode(ShootingMode::Automatic), Gun::Category::Assault);
  EXPECT_EQ(Var::GetCategoryFromMode(ShootingMode::Explosive), Gun::Category::Explosive);
  EXPECT_EQ(Var::GetCategoryFromMode(ShootingMode::Sniper), Gun::Category::Sniper);
  // A zero mode and the cast value 6 both end in the Sniper default, so unexpected modes still get
  // a category.
  EXPECT_EQ(Var::GetCategoryFromMode(ShootingMode{}), Gun::Category::Sniper);
  EXPECT_EQ(Var::GetCategoryFromMode(static_cast<ShootingMode>(6)), Gun::Category::Sniper);
  EXPECT_EQ(Var::GetDefaultFromCategory(Gun::Category::Assault), Gun::Type::M4A1);
  EXPECT_EQ(Var::GetDefaultFromCategory(Gun::Category::Explosive), Gun::Type::Bazooka);
  EXPECT_EQ(Var::GetDefaultFromCategory(Gun::Category::Sniper), Gun::Type::AWP);
  EXPECT_EQ(Var::GetDefaultFromCategory(Gun::Category::Invalid), Gun::Type::AWP);
}

TEST_F(VarQueriesTest, UpgradeLimitsComeFromTheBuiltInTable) {
  const UpgradeLimits* fireRate = Var::GetUpgradeLimit(Upgrade::Type::FireRate);
  ASSERT_NE(fireRate, nullptr);
  // For the fire rate, min is larger than max: they are the two ends of the upgrade, not a low and
  // a high bound. Passing them to std::clamp in this order would break its precondition.
  EXPECT_FLOAT_EQ(fireRate->min, 0.85f);
  EXPECT_FLOAT_EQ(fireRate->max, 0.05f);
  ASSERT_NE(Var::GetUpgradeLimit(Upgrade::Type::Ammo), nullptr);
  EXPECT_FLOAT_EQ(Var::GetUpgradeLimit(Upgrade::Type::Ammo)->max, 50.0f);
  // Types without limits give null, so callers have to check before reading min or max.
  EXPECT_EQ(Var::GetUpgradeLimit(Upgrade::Type::Invalid), nullptr);
  EXPECT_EQ(Var::GetUpgradeLimit(static_cast<Upgrade::Type>(8)), nullptr);
}

TEST_F(VarQueriesTest, SkinsAndTheEpicShop) {
  StartGame();
  GunSave* awp = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  awp->skins = {1, 2};
  // The question is whether at least one listed skin is not owned yet. The order of the list does
  // not matter; an empty list or a gun without a record gives false.
  EXPECT_FALSE(Var::HasSkinAvailable(Gun::Type::AWP, {2, 1}));
  EXPECT_TRUE(Var::HasSkinAvailable(Gun::Type::AWP, {1, 3}));
  EXPECT_FALSE(Var::HasSkinAvailable(Gun::Type::AWP, {}));
  EXPECT_FALSE(Var::HasSkinAvailable(static_cast<Gun::Type>(4711), {1}));

  // The built-in skin text reads; every epic gun starts locked.
  EXPECT_FALSE(Var::GetSkinConfig().normal.empty());
  EXPECT_TRUE(Var::CanShowEpicGunShop());
  for (const Gun::Type epic :
       {Gun::Type::Railgun, Gun::Type::SciFiRoundRifle, Gun::Type::SciFiLauncher, Gun::Type::Sport,
        Gun::Type::SciFiAssault, Gun::Type::TriangleLauncher})
    Var::save->arsenal.UnlockGun(epic, *The::Resources->GetGunData(epic));
  // The shop closes only when no epic gun is left to get, which is why all six are unlocked first.
  EXPECT_FALSE(Var::CanShowEpicGunShop());
}

TEST_F(VarQueriesTest, UnreadableRemoteTablesAnswerEmpty) {
  UseRemote({{"skins_config", "{oops"}, {"epic_chest_room_guns", ""}});
  StartGame();
  // Unlike the store packs, an unreadable skin table does not fall back to the built-in text; both
  // lists come back empty.
  const SkinConfig config = Var::GetSkinConfig();
  EXPECT_TRUE(config.normal.empty());
  EXPECT_TRUE(config.epic.empty());
  EXPECT_FALSE(Var::CanShowEpicGunShop());
  EXPECT_TRUE(log.Contains("Could not parse gun table!", LogLevel::Error));
}

TEST_F(VarQueriesTest, ThePlatformChecks) {
  const struct {
    eng::RuntimePlatform platform;
    bool android, ios;
  } cases[] = {{eng::RuntimePlatform::Android, true, false},
               {eng::RuntimePlatform::IPhonePlayer, false, true},
               {eng::RuntimePlatform::LinuxEditor, false, false},
               {eng::RuntimePlatform::WindowsPlayer, false, false}};
  // The platform changes while the test runs, so the checks have to ask Device on each call and
  // must not keep an earlier answer.
  for (const auto& c : cases) {
    eng::Device::SetPlatform(c.platform);
    EXPECT_EQ(Var::IsAndroid(), c.android);
    EXPECT_EQ(Var::IsIos(), c.ios);
    EXPECT_EQ(Var::IsMobile(), c.android || c.ios);
  }
}

}  // namespace
