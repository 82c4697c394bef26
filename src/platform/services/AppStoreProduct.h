#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Stored and compared as these values.
enum class AppStoreProductType : int32_t { Consumable = 0, NonConsumable = 1 };

// Why a purchase did not go through.
enum class AppStorePurchaseFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

// Why the store could not start.
enum class AppStoreInitializationFailureReason : int32_t {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

// What the app answers for a delivered purchase: Complete when it has granted it for good (the
// store then consumes or acknowledges it), Pending when it has not (the store delivers it again
// at its next start).
enum class AppStorePurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

// A product as the app registers it.
struct AppStoreProductDefinition {
  std::string id;
  // The store's own name for it; the stand-in's is the id.
  std::string storeSpecificId;
  AppStoreProductType type = AppStoreProductType::Consumable;
};

// What the store tells about a product, in the player's locale.
struct AppStoreProductMetadata {
  // The price as the store shows it ("$4.99", "4,99 €").
  std::string localizedPriceString;
  double localizedPrice = 0;
  // ISO 4217 ("USD").
  std::string isoCurrencyCode;
  std::string localizedTitle;
};

// A product of the store's catalogue for this app.
struct AppStoreProduct {
  AppStoreProductDefinition definition;
  AppStoreProductMetadata metadata;
  bool availableToPurchase = false;
  // The signed receipt of the purchase the store holds for it (an owned non-consumable, or a
  // purchase not yet confirmed), and that purchase's transaction; empty without one.
  std::string receipt;
  std::string transactionID;

  bool hasReceipt() const { return !receipt.empty(); }
};

// A purchase the store delivers to the app.
struct AppStorePurchaseEvent {
  // The product with this purchase's receipt and transaction.
  AppStoreProduct purchasedProduct;
  // An earlier purchase given back by a restore (not paid again).
  bool restored = false;
};

}  // namespace eng
