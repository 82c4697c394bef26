/*
 * Builds the built-in price table: a hand-written entry for the AWP, then seventeen guns made by
 * one shared recipe of standard upgrade prices and a magazine sold in levels. The constructor does
 * not call Map, which passes the call on to each item.
 */
#include "meta/PurchasesConfig.h"

#include <string>

#include "meta/AttachmentsData.h"

namespace {

// Every gun pays the same for damage and stability: 250 x (level + 1), ten levels.
std::vector<UpgradePrices::Prices> StandardPrices() {
  // Gives 250, 500 and so on up to 2500 for the tenth level.
  std::vector<int32_t> prices;
  for (int level = 0; level < 10; ++level)
    prices.push_back(250 * (level + 1));
  return {{Upgrade::Type::Damage, prices}, {Upgrade::Type::Stability, prices}};
}

// A gun whose only purchase is its magazine, raised in `levels` steps of 2500, 5000, 10000.
UpgradePrices MagazineOnly(Gun::Type gun, int levels) {
  // `levels` must not exceed 3, the length of this table; level 1 takes its first step.
  static const int32_t kSteps[] = {2500, 5000, 10000};
  UpgradePrices item;
  item.gun = gun;
  item.upgrades = StandardPrices();
  const std::string id = AttachmentsData::IdPrefix(gun) + "_basic_mag";
  for (int level = 1; level <= levels; ++level)
    item.purchases.push_back({id, level, kSteps[level - 1]});
  item.upgrade_order = id;
  return item;
}

}  // namespace

PurchasesConfig::PurchasesConfig() {
  UpgradePrices awp;
  awp.gun = Gun::Type::AWP;
  awp.upgrades = StandardPrices();
  // The AWP's magazine has its own, lower steps: 1000, 2500 and 5000.
  awp.purchases = {{"awp_improved_scope", 0, 2500},
                   {"awp_basic_mag", 1, 1000},
                   {"awp_basic_mag", 2, 2500},
                   {"awp_basic_mag", 3, 5000},
                   {"awp_silencer", 0, 10000}};
  // The order names an id once, however many levels it has, and puts the silencer before the
  // magazine, unlike the list above.
  awp.upgrade_order = "awp_improved_scope,awp_silencer,awp_basic_mag";
  items.push_back(std::move(awp));

  using T = Gun::Type;
  items.push_back(MagazineOnly(T::M4A1, 3));
  items.push_back(MagazineOnly(T::VSS, 3));
  items.push_back(MagazineOnly(T::Crossbow, 2));
  items.push_back(MagazineOnly(T::WA2000, 2));
  items.push_back(MagazineOnly(T::M249, 3));
  items.push_back(MagazineOnly(T::AK47, 3));
  items.push_back(MagazineOnly(T::Bazooka, 3));
  items.push_back(MagazineOnly(T::Panzerfaust, 3));
  items.push_back(MagazineOnly(T::DP64, 3));
  items.push_back(MagazineOnly(T::M32, 3));
  items.push_back(MagazineOnly(T::Railgun, 3));
  items.push_back(MagazineOnly(T::FAMAS, 3));
  items.push_back(MagazineOnly(T::Sport, 3));
  items.push_back(MagazineOnly(T::SciFiLauncher, 3));
  items.push_back(MagazineOnly(T::TriangleLauncher, 3));
  items.push_back(MagazineOnly(T::SciFiAssault, 3));
  items.push_back(MagazineOnly(T::SciFiRoundRifle, 3));
}

void PurchasesConfig::Map() {
  for (UpgradePrices& item : items)
    item.Map();
}
