#include "services/AppStoreStorage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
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

const bool kAppStoreStorageReset = (ResetRegistry::Add(&AppStoreStorage::Reset), true);

std::filesystem::path StateFile() {
  return AppStoreStorage::Folder() / "state.json";
}

StandInStateFile<StoredState> stored(&StateFile, "store");

// Set once the counter read from the file has been checked.
bool counterChecked = false;

// The number of one of our ids ("ST-000042"), or 0.
int64_t IdNumber(const std::string& transactionId) {
  constexpr size_t kMaxDigits = 18;
  if (transactionId.rfind("ST-", 0) != 0) return 0;
  const std::string_view digits = std::string_view(transactionId).substr(3);
  int64_t number = 0;
  if (digits.empty() || digits.size() > kMaxDigits ||
      std::from_chars(digits.data(), digits.data() + digits.size(), number).ptr !=
          digits.data() + digits.size())
    return 0;
  return number;
}

// A damaged counter must not hand out an id again: it goes on past every id the file holds (ids
// of consumed purchases are gone with them, so it cannot be mended from the held ones later).
void CheckCounter(StoredState& s) {
  // Far more than a store ever hands out.
  constexpr int64_t kLastCount = 999'999'999'999'999'999;
  int64_t next =
      s.next_transaction >= 1 && s.next_transaction <= kLastCount ? s.next_transaction : 1;
  for (const AppStorePurchaseRecord& p : s.purchases)
    next = std::max(next, IdNumber(p.transaction_id) + 1);
  if (next != s.next_transaction) {
    Log::Warning("store: the transaction counter {} is damaged; counting on from {}",
                 s.next_transaction, next);
    s.next_transaction = next;
  }
}

StoredState& State() {
  StoredState& s = stored.State();
  if (!counterChecked) {
    counterChecked = true;
    CheckCounter(s);
  }
  return s;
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
  std::string number = std::to_string(s.next_transaction++);
  stored.Write();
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
  counterChecked = false;
}

}  // namespace eng
