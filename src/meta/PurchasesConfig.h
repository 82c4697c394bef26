#pragma once

#include <vector>

#include "engine/Reflection.h"
#include "meta/UpgradePrices.h"

// The price table of the upgrades screen, in the format of the remote text "upgrades_prices":
//   {"items": [{"gun": 1001, "upgrades": [{"type": 1, "prices": [250, ...]}],
//               "purchases": [{"id": "awp_basic_mag", "level": 1, "price": 1000}],
//               "upgrade_order": "awp_improved_scope,awp_silencer,awp_basic_mag"}]}
// Enumerations are their numbers. A new one holds the game's own table of 18 guns.
struct PurchasesConfig {
  PurchasesConfig();

  std::vector<UpgradePrices> items;

  // Maps every item, in order.
  void Map();

  static void Reflect(eng::TypeBuilder<PurchasesConfig>& t) {
    t.Field("items", &PurchasesConfig::items);
  }
};
