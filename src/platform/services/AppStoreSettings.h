#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

// How the store stand-in behaves: a JSON file, by default <data folder>/store_settings.json (or
// the file AppStore::UseSettingsFile names). Every key is optional; times are seconds of unscaled
// time, 0 to 3600, and every answer comes on a later frame, even with a time of 0.
//
// {
//   "initialize": {
//     "outcome": "success",          // "success", "failure" or "hang" (never answers)
//     "seconds": 0.5,                // until the answer
//     "failure_reason": "PurchasingUnavailable"  // or "NoProductsAvailable", "AppNotKnown"
//   },
//   "purchase": {
//     "seconds": 1,                  // from the request to the answer (the payment sheet)
//     "outcome": "purchased",        // "purchased", "cancelled" (by the player), "failed" (the
//                                    // payment was declined) or "pending" (paid elsewhere later)
//     "pending_seconds": 5,          // a pending payment is made this long after; 0: at the
//                                    // store's next start
//     "signature": "valid"           // receipts signed with the store's key ("valid"), with
//   },                               // another key ("forged") or not at all ("none")
//   "restore": {
//     "seconds": 1,                  // until restored purchases arrive (Apple restore)
//     "outcome": "success"           // "success" or "failure"
//   },
//   "currency": "USD",               // of the products not listed below
//   "default_price": 0.99,           // price of the products not listed below
//   "products": [                    // the store's catalogue; products the app registers that
//     {"id": "harlow.sniper.gems1",  // are not listed are sold at default_price
//      "price": 4.99,
//      "currency": "EUR",            // empty: "currency" above
//      "price_text": "4,99 €",       // empty: the price in the currency's usual form
//      "title": "Gems",
//      "available": true,            // false: the store does not sell it
//      "outcome": "cancelled"}       // empty: purchase.outcome
//   ]
// }
struct AppStoreInitializeSettings {
  std::string outcome = "success";
  float seconds = 0.5f;
  std::string failure_reason = "PurchasingUnavailable";

  static void Reflect(TypeBuilder<AppStoreInitializeSettings>& t) {
    t.Field("outcome", &AppStoreInitializeSettings::outcome)
        .Field("seconds", &AppStoreInitializeSettings::seconds)
        .Field("failure_reason", &AppStoreInitializeSettings::failure_reason);
  }
};

struct AppStorePurchaseSettings {
  float seconds = 1.0f;
  std::string outcome = "purchased";
  float pending_seconds = 5.0f;
  std::string signature = "valid";

  static void Reflect(TypeBuilder<AppStorePurchaseSettings>& t) {
    t.Field("seconds", &AppStorePurchaseSettings::seconds)
        .Field("outcome", &AppStorePurchaseSettings::outcome)
        .Field("pending_seconds", &AppStorePurchaseSettings::pending_seconds)
        .Field("signature", &AppStorePurchaseSettings::signature);
  }
};

struct AppStoreRestoreSettings {
  float seconds = 1.0f;
  std::string outcome = "success";

  static void Reflect(TypeBuilder<AppStoreRestoreSettings>& t) {
    t.Field("seconds", &AppStoreRestoreSettings::seconds)
        .Field("outcome", &AppStoreRestoreSettings::outcome);
  }
};

struct AppStoreProductSettings {
  std::string id;
  double price = 0.99;
  std::string currency;
  std::string price_text;
  std::string title;
  bool available = true;
  std::string outcome;

  static void Reflect(TypeBuilder<AppStoreProductSettings>& t) {
    t.Field("id", &AppStoreProductSettings::id)
        .Field("price", &AppStoreProductSettings::price)
        .Field("currency", &AppStoreProductSettings::currency)
        .Field("price_text", &AppStoreProductSettings::price_text)
        .Field("title", &AppStoreProductSettings::title)
        .Field("available", &AppStoreProductSettings::available)
        .Field("outcome", &AppStoreProductSettings::outcome);
  }
};

struct AppStoreSettings {
  AppStoreInitializeSettings initialize;
  AppStorePurchaseSettings purchase;
  AppStoreRestoreSettings restore;
  std::string currency = "USD";
  double default_price = 0.99;
  std::vector<AppStoreProductSettings> products;

  static constexpr const char* kDefaultFileName = "store_settings.json";

  // The product's own entry, or null.
  const AppStoreProductSettings* Find(std::string_view id) const;

  // Reads `file` as the publisher SDK's settings are read: a missing file gives the defaults, and
  // every problem (a word the store does not know, a time out of range, a price that is no sum
  // of money) is named in a warning and keeps or takes a usable value.
  static AppStoreSettings Load(const std::filesystem::path& file);

  static void Reflect(TypeBuilder<AppStoreSettings>& t) {
    t.Field("initialize", &AppStoreSettings::initialize)
        .Field("purchase", &AppStoreSettings::purchase)
        .Field("restore", &AppStoreSettings::restore)
        .Field("currency", &AppStoreSettings::currency)
        .Field("default_price", &AppStoreSettings::default_price)
        .Field("products", &AppStoreSettings::products);
  }
};

}  // namespace eng
