#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "meta/Upgrade.h"
#include "player/Gun.h"

// The upgrade prices of one gun, one entry of the remote text "upgrades_prices".
struct UpgradePrices {
  // The cash price of each level of one stat; the index is the attachment's current level.
  struct Prices {
    Upgrade::Type type = Upgrade::Type::Invalid;
    std::vector<int32_t> prices;

    static void Reflect(eng::TypeBuilder<Prices>& t) {
      t.Field("type", &Prices::type).Field("prices", &Prices::prices);
    }
  };

  // Level 0 is the price of buying the attachment; level n >= 1 the price of raising the owned
  // attachment to level n.
  struct Purchases {
    std::string id;
    int32_t level = 0;
    int32_t price = 0;

    static void Reflect(eng::TypeBuilder<Purchases>& t) {
      t.Field("id", &Purchases::id)
          .Field("level", &Purchases::level)
          .Field("price", &Purchases::price);
    }
  };

  Gun::Type gun = Gun::Type::None;
  std::vector<Prices> upgrades;
  std::vector<Purchases> purchases;
  // Comma-separated attachment ids: the order in which the upgrades screen offers the purchases.
  std::string upgrade_order;

  // The price list of each stat, built by Map; never part of the text.
  eng::SerializableMap<Upgrade::Type, std::vector<int32_t>> pricesMapped;

  // Rebuilds pricesMapped from `upgrades`. A stat listed twice keeps its first list: remote text
  // may repeat one, and the screen reads one list per stat.
  void Map();

  static void Reflect(eng::TypeBuilder<UpgradePrices>& t) {
    t.Field("gun", &UpgradePrices::gun)
        .Field("upgrades", &UpgradePrices::upgrades)
        .Field("purchases", &UpgradePrices::purchases)
        .Field("upgrade_order", &UpgradePrices::upgrade_order);
  }
};
