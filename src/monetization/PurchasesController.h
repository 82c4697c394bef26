#pragma once

#include <string_view>

// Registers the game's nine store products on the purchaser, with their default prices and
// grants, once per process, and holds the grants.
class PurchasesController {
 public:
  static inline bool initialized = false;

  // From the game flow's start-up; once per process: the products in order, then the store's
  // start. Nothing when the purchaser is gone (the application is quitting).
  static void Setup();

  // The no-ads grant: the publisher's premium flag (set once: a restore of an owned no-ads
  // product changes nothing more), no banner, and the preference "PURCHASES_NO_ADS_PURCHASED".
  // Always true.
  static bool OnPurchaseNoAds();
  // A pack's grant: its amount of gems or cash, added to the save, which is written. False when
  // the identifier names no pack or there is no saved game.
  static bool OnConsumablePurchased(std::string_view id);

  static void Reset();
};
