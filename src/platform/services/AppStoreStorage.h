#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

// A purchase the store holds for this app. Stored as these values.
enum class AppStorePurchaseState : int32_t {
  // Paid and delivered, not yet confirmed by the app: delivered again at every start until it is.
  Unconfirmed = 0,
  // A confirmed non-consumable: the player owns it (restores give it back).
  Owned = 1,
  // Waiting for a payment made elsewhere; no receipt yet.
  AwaitingPayment = 2,
};

struct AppStorePurchaseRecord {
  std::string product_id;
  std::string transaction_id;
  std::string receipt;
  AppStorePurchaseState state = AppStorePurchaseState::Unconfirmed;

  static void Reflect(TypeBuilder<AppStorePurchaseRecord>& t) {
    t.Field("product_id", &AppStorePurchaseRecord::product_id)
        .Field("transaction_id", &AppStorePurchaseRecord::transaction_id)
        .Field("receipt", &AppStorePurchaseRecord::receipt)
        .Field("state", &AppStorePurchaseRecord::state);
  }
};

// What the store stand-in keeps across runs, as the store's servers would, in
// <data folder>/store/state.json:
//   {"next_transaction": 4, "purchases": [{"product_id": "harlow.sniper.noads",
//    "transaction_id": "ST-000003", "receipt": "{...}", "state": 1}]}
// Confirmed consumables are gone (consumed). Read on first use in a process; every change is
// written at once and whole (a crash leaves the old or the new file); a file that cannot be read
// is moved to state.json.damaged with a warning, and the state starts over. Main thread only.
class AppStoreStorage {
 public:
  static std::filesystem::path Folder();

  static const std::vector<AppStorePurchaseRecord>& Purchases();
  // The record of a transaction, or null.
  static const AppStorePurchaseRecord* Find(std::string_view transactionId);
  // A new transaction id ("ST-000001", "ST-000002", ...), never given before in this data folder.
  static std::string NewTransactionId();
  static void Add(AppStorePurchaseRecord purchase);
  // Replaces the record of the same transaction.
  static void Update(const AppStorePurchaseRecord& purchase);
  static void Remove(std::string_view transactionId);

  // Forgets what was read, so the next use reads the file again (a new process).
  static void Reset();
};

}  // namespace eng
