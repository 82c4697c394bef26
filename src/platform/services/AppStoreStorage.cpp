#include "services/AppStoreStorage.h"

#include <algorithm>
#include <optional>

#include "engine/Application.h"
#include "engine/ResetRegistry.h"
#include "services/StandInFile.h"

namespace eng {
namespace {

struct StoredState {
  int64_t next_transaction = 1;
  std::vector<AppStorePurchaseRecord> purchases;

  static void Reflect(TypeBuilder<StoredState>& t) {
    t.Field("next_transaction", &StoredState::next_transaction)
        .Field("purchases", &StoredState::purchases);
  }
};

const bool kReset = (ResetRegistry::Add(&AppStoreStorage::Reset), true);

std::filesystem::path StateFile() {
  return AppStoreStorage::Folder() / "state.json";
}

StandInStateFile<StoredState> stored(&StateFile, "store");

StoredState& State() {
  return stored.State();
}

}  // namespace

std::filesystem::path AppStoreStorage::Folder() {
  return Application::DataFolder() / "store";
}

const std::vector<AppStorePurchaseRecord>& AppStoreStorage::Purchases() {
  return State().purchases;
}

const AppStorePurchaseRecord* AppStoreStorage::Find(std::string_view transactionId) {
  for (const AppStorePurchaseRecord& p : State().purchases) {
    if (p.transaction_id == transactionId) return &p;
  }
  return nullptr;
}

std::string AppStoreStorage::NewTransactionId() {
  StoredState& s = State();
  // A damaged counter must not hand out an id again.
  int64_t next = std::max<int64_t>(s.next_transaction, 1);
  for (const AppStorePurchaseRecord& p : s.purchases) {
    if (p.transaction_id.rfind("ST-", 0) == 0) {
      const std::string digits = p.transaction_id.substr(3);
      if (!digits.empty() && digits.size() < 18 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        next = std::max<int64_t>(next, std::stoll(digits) + 1);
    }
  }
  s.next_transaction = next + 1;
  stored.Write();
  std::string number = std::to_string(next);
  if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
  return "ST-" + number;
}

void AppStoreStorage::Add(AppStorePurchaseRecord purchase) {
  State().purchases.push_back(std::move(purchase));
  stored.Write();
}

void AppStoreStorage::Update(const AppStorePurchaseRecord& purchase) {
  for (AppStorePurchaseRecord& p : State().purchases) {
    if (p.transaction_id == purchase.transaction_id) p = purchase;
  }
  stored.Write();
}

void AppStoreStorage::Remove(std::string_view transactionId) {
  std::erase_if(State().purchases, [transactionId](const AppStorePurchaseRecord& p) {
    return p.transaction_id == transactionId;
  });
  stored.Write();
}

void AppStoreStorage::Reset() {
  stored.Forget();
}

}  // namespace eng
