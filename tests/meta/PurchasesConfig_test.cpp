/*
 * Pins the built-in price table in three ways: the values a default-constructed PurchasesConfig
 * holds, the JSON it is written as, and the lookup by stat that Map builds from the upgrade lists.
 * Each test starts from its own default config, so they share no state and can run in any order.
 * The JSON test also reads the remote default back, so a new price for either of the first two
 * guns has to go into both tables.
 */
#include "meta/PurchasesConfig.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Serializer.h"
#include "monetization/TelvKitGameConfig.h"

namespace {

using T = Gun::Type;

TEST(PurchasesConfigTest, TheBuiltInTableHoldsEighteenGuns) {
  const PurchasesConfig config;
  const std::vector<T> order = {
      T::AWP,          T::M4A1,           T::VSS,           T::Crossbow,
      T::WA2000,       T::M249,           T::AK47,          T::Bazooka,
      T::Panzerfaust,  T::DP64,           T::M32,           T::Railgun,
      T::FAMAS,        T::Sport,          T::SciFiLauncher, T::TriangleLauncher,
      T::SciFiAssault, T::SciFiRoundRifle};
  // The loop below indexes the items by their place in the expected order, so a different count
  // has to end the test here.
  ASSERT_EQ(config.items.size(), order.size());
  size_t lists = 0;
  size_t purchases = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const UpgradePrices& item = config.items[i];
    EXPECT_EQ(item.gun, order[i]) << i;
    ASSERT_EQ(item.upgrades.size(), 2u);
    EXPECT_EQ(item.upgrades[0].type, Upgrade::Type::Damage);
    EXPECT_EQ(item.upgrades[1].type, Upgrade::Type::Stability);
    for (const UpgradePrices::Prices& p : item.upgrades) {
      ASSERT_EQ(p.prices.size(), 10u);
      // Level 0 costs 250 and each further level 250 more, so the tenth, level 9, costs 2500.
      for (int level = 0; level < 10; ++level)
        EXPECT_EQ(p.prices[static_cast<size_t>(level)], 250 * (level + 1));
    }
    lists += item.upgrades.size();
    purchases += item.purchases.size();
  }
  EXPECT_EQ(lists, 36u);
  // Five for the AWP, two each for the crossbow and the WA2000, three each for the other fifteen:
  // 5 + 4 + 45.
  EXPECT_EQ(purchases, 54u);

  const UpgradePrices& awp = config.items[0];
  // The scope and the silencer are sold once, at level 0, while the magazine's steps count from 1.
  const std::vector<std::tuple<std::string, int, int>> awpPurchases = {
      {"awp_improved_scope", 0, 2500},
      {"awp_basic_mag", 1, 1000},
      {"awp_basic_mag", 2, 2500},
      {"awp_basic_mag", 3, 5000},
      {"awp_silencer", 0, 10000}};
  ASSERT_EQ(awp.purchases.size(), awpPurchases.size());
  for (size_t i = 0; i < awpPurchases.size(); ++i) {
    EXPECT_EQ(awp.purchases[i].id, std::get<0>(awpPurchases[i]));
    EXPECT_EQ(awp.purchases[i].level, std::get<1>(awpPurchases[i]));
    EXPECT_EQ(awp.purchases[i].price, std::get<2>(awpPurchases[i]));
  }
  EXPECT_EQ(awp.upgrade_order, "awp_improved_scope,awp_silencer,awp_basic_mag");

  // The others sell their magazine in steps of 2500, 5000 and 10000; two steps for the crossbow
  // and the WA2000.
  for (size_t i = 1; i < config.items.size(); ++i) {
    const UpgradePrices& item = config.items[i];
    const bool twoSteps = item.gun == T::Crossbow || item.gun == T::WA2000;
    ASSERT_EQ(item.purchases.size(), twoSteps ? 2u : 3u) << i;
    const int prices[] = {2500, 5000, 10000};
    for (size_t step = 0; step < item.purchases.size(); ++step) {
      // These guns sell one part only, so their whole upgrade order is that part's id.
      EXPECT_EQ(item.purchases[step].id, item.upgrade_order);
      EXPECT_EQ(item.purchases[step].level, static_cast<int>(step) + 1);
      EXPECT_EQ(item.purchases[step].price, prices[step]);
    }
  }
  EXPECT_EQ(config.items[1].upgrade_order, "m4a1_basic_mag");
  EXPECT_EQ(config.items[14].upgrade_order, "scifilauncher_basic_mag");
}

TEST(PurchasesConfigTest, TheTextFormatKeepsItsKeysAndOrder) {
  const eng::Json json = eng::ToJson(PurchasesConfig());
  ASSERT_EQ(json.size(), 1u);
  const eng::Json& awp = json["items"][0];
  std::vector<std::string> keys;
  for (auto it = awp.begin(); it != awp.end(); ++it)
    keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"gun", "upgrades", "purchases", "upgrade_order"}));
  // Enums are written as numbers, so renumbering a gun or a stat would break every text that holds
  // the old ones.
  EXPECT_EQ(awp["gun"], 1001);
  EXPECT_EQ(awp["upgrades"][1]["type"], 3);
  EXPECT_EQ(awp["purchases"][0],
            eng::Json::parse(R"({"id": "awp_improved_scope", "level": 0, "price": 2500})"));

  // The remote default holds the first two guns with the same values.
  PurchasesConfig remote;
  // Emptied first, so the built-in guns cannot be mistaken for guns read from the text.
  remote.items.clear();
  ASSERT_TRUE(eng::FromJsonText(remote, TelvKitGameConfig().upgrades_prices));
  ASSERT_EQ(remote.items.size(), 2u);
  EXPECT_EQ(eng::ToJson(remote.items[0]), json["items"][0]);
  EXPECT_EQ(eng::ToJson(remote.items[1]), json["items"][1]);
}

TEST(PurchasesConfigTest, MapListsOnePriceListPerStat) {
  PurchasesConfig config;
  // The first gun now has three lists, Damage with ten prices, Stability, then Damage with two,
  // and must still map to two stats.
  config.items[0].upgrades.push_back({Upgrade::Type::Damage, {1, 2}});
  config.Map();
  for (const UpgradePrices& item : config.items) {
    ASSERT_EQ(item.pricesMapped.Count(), 2u);
    std::vector<int32_t> damage;
    ASSERT_TRUE(item.pricesMapped.TryGetValue(Upgrade::Type::Damage, damage));
    // A stat listed twice keeps its first list.
    EXPECT_EQ(damage.size(), 10u);
  }
  // Mapping again starts over.
  config.items[0].upgrades.clear();
  // With its lists gone, the first gun would still show two stats if Map kept earlier entries.
  config.Map();
  EXPECT_TRUE(config.items[0].pricesMapped.Empty());
  EXPECT_FALSE(eng::ToJson(config.items[0]).contains("pricesMapped"));
}

}  // namespace
