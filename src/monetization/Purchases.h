#pragma once

// The store products the game sells: one non-consumable that removes advertisements and four gem
// and four cash packs (a pack's amount is chosen by the digit that ends its identifier).
class Purchases {
 public:
  static constexpr const char* NO_ADS = "harlow.sniper.noads";
  static constexpr const char* GEMS_1 = "harlow.sniper.gems1";
  static constexpr const char* GEMS_2 = "harlow.sniper.gems2";
  static constexpr const char* GEMS_3 = "harlow.sniper.gems3";
  static constexpr const char* GEMS_4 = "harlow.sniper.gems4";
  static constexpr const char* CASH_1 = "harlow.sniper.cash1";
  static constexpr const char* CASH_2 = "harlow.sniper.cash2";
  static constexpr const char* CASH_3 = "harlow.sniper.cash3";
  static constexpr const char* CASH_4 = "harlow.sniper.cash4";
  // Named only; never registered with the store.
  static constexpr const char* SUBSCRIPTION = "harlow.sniper.sub";
};
