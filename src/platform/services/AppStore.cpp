/*
 * Plays a store for one listener: the catalogue comes from settings, purchases live in
 * AppStoreStorage and delayed answers go through StandInClock. Initialize leads to
 * FinishInitialize, which ends in Up or Failed, and purchases are accepted only while Up. A
 * purchase goes from InitiatePurchase to Answer, which stores a record, then through Pay to
 * Deliver, where the listener's result decides whether Confirm runs. A stored record left
 * unconfirmed is delivered again at the next successful start.
 */
#include "services/AppStore.h"

#include <cstdio>
#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "services/AppStoreController.h"
#include "services/AppStoreReceipt.h"
#include "services/AppStoreStorage.h"
#include "services/Device.h"
#include "services/IAppStoreListener.h"
#include "services/StandInClock.h"

namespace eng {
namespace {

// Only Off accepts Initialize. Failed does not go back to Off by itself; Reset does that.
enum class Phase { Off, Starting, Up, Failed };

struct StoreState {
  std::optional<std::filesystem::path> settingsFile;
  std::optional<AppStoreSettings> settings;
  Phase phase = Phase::Off;
  // Not owned. It becomes null when the listener is removed, so callers test it before they
  // answer.
  IAppStoreListener* listener = nullptr;
  std::vector<AppStoreProduct> products;
  AppStoreController controller;
  AppStoreExtensions extensions;
  // The product whose payment sheet is open.
  std::string purchasing;
  bool dropConfirmations = false;
};

StoreState& S() {
  static StoreState state;
  return state;
}

const bool kAppStoreReset = (ResetRegistry::Add(&AppStore::Reset), true);

// The pointer leads into the product list and holds until Initialize or Reset rebuilds that list.
AppStoreProduct* Find(std::string_view id) {
  for (AppStoreProduct& p : S().products) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

// The price as stores show it in the currency's usual form.
std::string PriceText(double price, const std::string& currency) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", price);
  if (currency == "USD") return std::string("$") + amount;
  if (currency == "GBP") return std::string("£") + amount;
  // 4.99 becomes "4,99 €". A currency with no case of its own gets its code at the end, as in
  // "4.99 SEK".
  if (currency == "EUR") {
    std::string text = amount;
    for (char& c : text) {
      if (c == '.') c = ',';
    }
    return text + " €";
  }
  return std::string(amount) + " " + currency;
}

AppStoreProduct MakeProduct(const AppStoreProductDefinition& definition) {
  const AppStoreSettings& settings = AppStore::Settings();
  AppStoreProduct product;
  product.definition = definition;
  AppStoreProductMetadata& m = product.metadata;
  m.isoCurrencyCode = settings.currency;
  m.localizedPrice = settings.default_price;
  m.localizedTitle = definition.id;
  product.availableToPurchase = true;
  // A listed product's price and availability replace the defaults outright, while an empty
  // currency or title leaves them in place.
  if (const AppStoreProductSettings* listed = settings.Find(definition.id)) {
    if (!listed->currency.empty()) m.isoCurrencyCode = listed->currency;
    m.localizedPrice = listed->price;
    m.localizedPriceString = listed->price_text;
    if (!listed->title.empty()) m.localizedTitle = listed->title;
    product.availableToPurchase = listed->available;
  }
  // Made last, from the final price and currency: a listed price of 2.5 with no text or currency
  // of its own shows as "$2.50" when the settings say USD.
  if (m.localizedPriceString.empty())
    m.localizedPriceString = PriceText(m.localizedPrice, m.isoCurrencyCode);
  return product;
}

// The catalogue shows the receipt of the purchase the store holds for a product.
void ShowReceipt(const AppStorePurchaseRecord& purchase) {
  if (AppStoreProduct* product = Find(purchase.product_id)) {
    product->receipt = purchase.receipt;
    product->transactionID = purchase.transaction_id;
  }
}

// Matches by transaction, not product. If a consumable was paid for twice before confirmation, the
// catalogue shows the second receipt, and confirming the first leaves it alone.
void HideReceipt(std::string_view transactionId) {
  for (AppStoreProduct& p : S().products) {
    if (p.transactionID == transactionId) {
      p.receipt.clear();
      p.transactionID.clear();
    }
  }
}

// A record in any state counts, even one still awaiting payment.
bool IsOwnedOrOnItsWay(std::string_view productId) {
  for (const AppStorePurchaseRecord& p : AppStoreStorage::Purchases()) {
    if (p.product_id == productId) return true;
  }
  return false;
}

// Any text other than "forged" or "none" gives a valid signature.
AppStoreReceipt::Signature SignatureMode() {
  const std::string& mode = AppStore::Settings().purchase.signature;
  if (mode == "forged") return AppStoreReceipt::Signature::Forged;
  if (mode == "none") return AppStoreReceipt::Signature::None;
  return AppStoreReceipt::Signature::Valid;
}

// A copy: the stored record goes away with a consumed purchase.
void Confirm(AppStorePurchaseRecord purchase) {
  const AppStoreProduct* product = Find(purchase.product_id);
  // A product missing from the catalogue counts as consumable, so its record is removed rather
  // than kept as owned.
  const bool consumable =
      product == nullptr || product->definition.type == AppStoreProductType::Consumable;
  if (consumable) {
    AppStoreStorage::Remove(purchase.transaction_id);
    HideReceipt(purchase.transaction_id);
    Log::Info("store: {} consumed", purchase.transaction_id);
    return;
  }
  // As Owned, the record blocks a second purchase of a non-consumable and is what
  // RestoreTransactions delivers.
  purchase.state = AppStorePurchaseState::Owned;
  AppStoreStorage::Update(purchase);
  Log::Info("store: {} acknowledged", purchase.transaction_id);
}

// Hands the purchase to the app and confirms it when the app says it is granted for good.
void Deliver(const AppStorePurchaseRecord& purchase, bool restored) {
  IAppStoreListener* listener = S().listener;
  const AppStoreProduct* product = Find(purchase.product_id);
  // Returning here leaves the record as it was, so an unconfirmed purchase gets another chance at
  // the next start.
  if (listener == nullptr || product == nullptr) return;
  AppStorePurchaseEvent event;
  event.purchasedProduct = *product;
  // Taken from the record, since the catalogue may show another transaction of the same product.
  event.purchasedProduct.receipt = purchase.receipt;
  event.purchasedProduct.transactionID = purchase.transaction_id;
  event.restored = restored;
  const AppStorePurchaseProcessingResult result = listener->ProcessPurchase(event);
  // A restored purchase is already owned and needs no confirmation. With confirmations dropped,
  // the record stays unconfirmed and is delivered again at the next start.
  if (S().dropConfirmations || restored) return;
  // The listener's code has run since the record was passed in, so it is looked up again; the
  // state test keeps a purchase from being confirmed twice.
  const AppStorePurchaseRecord* stored = AppStoreStorage::Find(purchase.transaction_id);
  if (result == AppStorePurchaseProcessingResult::Complete && stored != nullptr &&
      stored->state == AppStorePurchaseState::Unconfirmed)
    Confirm(*stored);
}

// The payment is made: the purchase gets its receipt and waits for the app's confirmation.
AppStorePurchaseRecord Pay(AppStorePurchaseRecord purchase) {
  purchase.receipt = AppStoreReceipt::Make(Device::ApplicationIdentifier(), purchase.product_id,
                                           purchase.transaction_id, SignatureMode());
  purchase.state = AppStorePurchaseState::Unconfirmed;
  // Stored before the app hears of it, so the paid purchase is on record whatever the listener
  // does.
  AppStoreStorage::Update(purchase);
  ShowReceipt(purchase);
  Log::Info("store: {} paid, transaction {}", purchase.product_id, purchase.transaction_id);
  return purchase;
}

// Takes an id because it may run much later. A timer and PayPendingPurchases can both queue the
// same transaction; the second finds it no longer awaiting payment and does nothing. Outside Up it
// is paid but not delivered, and the next start delivers it.
void PayPending(const std::string& transactionId) {
  const AppStorePurchaseRecord* stored = AppStoreStorage::Find(transactionId);
  if (stored == nullptr || stored->state != AppStorePurchaseState::AwaitingPayment) return;
  const AppStorePurchaseRecord paid = Pay(*stored);
  if (S().phase == Phase::Up) Deliver(paid, false);
}

// Answers the listener of the request, if it is still there.
void Fail(const std::string& id, AppStorePurchaseFailureReason reason) {
  StandInClock::After(0, [id, reason, asking = S().listener] {
    if (asking == nullptr || S().listener != asking) return;
    const AppStoreProduct* known = Find(id);
    AppStoreProduct product;
    // An id the catalogue lacks still gets an answer, with a product that carries only that id.
    if (known != nullptr) {
      product = *known;
    } else {
      product.definition.id = id;
    }
    S().listener->OnPurchaseFailed(product, reason);
  });
}

// A reason that matches neither name is reported as PurchasingUnavailable.
AppStoreInitializationFailureReason InitializationFailure() {
  const std::string& reason = AppStore::Settings().initialize.failure_reason;
  if (reason == "NoProductsAvailable")
    return AppStoreInitializationFailureReason::NoProductsAvailable;
  if (reason == "AppNotKnown") return AppStoreInitializationFailureReason::AppNotKnown;
  return AppStoreInitializationFailureReason::PurchasingUnavailable;
}

void FinishInitialize() {
  const AppStoreInitializeSettings& init = AppStore::Settings().initialize;
  if (init.outcome == "failure") {
    S().phase = Phase::Failed;
    Log::Warning("store: could not start ({})", init.failure_reason);
    if (S().listener != nullptr) S().listener->OnInitializeFailed(InitializationFailure());
    return;
  }
  // Set before the listener is called, so the app can start a purchase from within OnInitialized.
  // Receipts are filled in first too, so the app finds them in the products at that point.
  S().phase = Phase::Up;
  for (const AppStorePurchaseRecord& p : AppStoreStorage::Purchases()) {
    if (p.state != AppStorePurchaseState::AwaitingPayment) ShowReceipt(p);
  }
  Log::Info("store: up with {} products", S().products.size());
  if (S().listener != nullptr) S().listener->OnInitialized(&S().controller, &S().extensions);
  // The app has gone through its start-up since the last run: payments made meanwhile arrive,
  // and so does every purchase it never confirmed. A copy: deliveries change the list.
  const std::vector<AppStorePurchaseRecord> held = AppStoreStorage::Purchases();
  for (const AppStorePurchaseRecord& p : held) {
    if (p.state == AppStorePurchaseState::AwaitingPayment) {
      // Pays whatever time the settings give, so a pending purchase is paid at the next start at
      // the latest.
      PayPending(p.transaction_id);
    } else if (p.state == AppStorePurchaseState::Unconfirmed) {
      Deliver(p, false);
    }
  }
}

void Answer(const std::string& id) {
  // Cleared before any callback, so the listener may start another purchase from within its
  // answer.
  S().purchasing.clear();
  const AppStoreProduct* product = Find(id);
  if (product == nullptr || S().listener == nullptr) return;
  const AppStoreProductSettings* listed = AppStore::Settings().Find(id);
  // The product's own outcome wins over the general one. Text other than "cancelled", "failed" or
  // "pending" means the payment succeeds.
  const std::string outcome = listed != nullptr && !listed->outcome.empty()
                                  ? listed->outcome
                                  : AppStore::Settings().purchase.outcome;
  if (outcome == "cancelled") {
    Log::Info("store: the player cancelled the purchase of {}", id);
    S().listener->OnPurchaseFailed(*product, AppStorePurchaseFailureReason::UserCancelled);
    return;
  }
  if (outcome == "failed") {
    Log::Info("store: the payment for {} was declined", id);
    S().listener->OnPurchaseFailed(*product, AppStorePurchaseFailureReason::PaymentDeclined);
    return;
  }
  AppStorePurchaseRecord purchase;
  purchase.product_id = id;
  purchase.transaction_id = AppStoreStorage::NewTransactionId();
  purchase.state = AppStorePurchaseState::AwaitingPayment;
  // Added before payment, because Pay only updates a record that is already stored.
  AppStoreStorage::Add(purchase);
  if (outcome == "pending") {
    Log::Info("store: {} waits for payment, transaction {}", id, purchase.transaction_id);
    S().listener->OnPurchaseDeferred(*product);
    const float seconds = AppStore::Settings().purchase.pending_seconds;
    // With zero or fewer seconds no timer is set, and the payment waits for PayPendingPurchases or
    // the next start.
    if (seconds > 0) StandInClock::After(seconds, [t = purchase.transaction_id] { PayPending(t); });
    return;
  }
  Deliver(Pay(purchase), false);
}

}  // namespace

void AppStore::UseSettingsFile(std::filesystem::path file) {
  S().settingsFile = std::move(file);
  // Dropping the loaded settings makes the next Settings() call read the new file.
  S().settings.reset();
}

const AppStoreSettings& AppStore::Settings() {
  if (!S().settings) {
    const std::filesystem::path file =
        S().settingsFile.value_or(Application::DataFolder() / AppStoreSettings::kDefaultFileName);
    S().settings = AppStoreSettings::Load(file);
  }
  return *S().settings;
}

void AppStore::SetSettings(AppStoreSettings settings) {
  S().settings = std::move(settings);
}

void AppStore::Initialize(IAppStoreListener* listener,
                          std::vector<AppStoreProductDefinition> products) {
  if (S().phase != Phase::Off) {
    Log::Warning("store: already started; a second start is ignored");
    return;
  }
  S().phase = Phase::Starting;
  S().listener = listener;
  S().products.clear();
  // Prices and titles are fixed here; settings changed later do not alter the catalogue.
  for (const AppStoreProductDefinition& d : products)
    S().products.push_back(MakeProduct(d));
  const AppStoreInitializeSettings& init = Settings().initialize;
  // The phase stays at Starting, so the listener hears nothing and purchases fail as
  // PurchasingUnavailable.
  if (init.outcome == "hang") return;
  StandInClock::After(init.seconds, &FinishInitialize);
}

bool AppStore::IsInitialized() {
  return S().phase == Phase::Up;
}

void AppStore::RemoveListener(IAppStoreListener* listener) {
  // Compared first, so a listener that is no longer the current one cannot remove its successor.
  if (S().listener == listener) S().listener = nullptr;
}

void AppStore::DropConfirmations(bool drop) {
  S().dropConfirmations = drop;
}

void AppStore::PayPendingPurchases() {
  for (const AppStorePurchaseRecord& p : AppStoreStorage::Purchases()) {
    if (p.state == AppStorePurchaseState::AwaitingPayment)
      StandInClock::After(0, [t = p.transaction_id] { PayPending(t); });
  }
}

std::vector<std::string> AppStore::UnconfirmedTransactions() {
  std::vector<std::string> ids;
  for (const AppStorePurchaseRecord& p : AppStoreStorage::Purchases()) {
    if (p.state == AppStorePurchaseState::Unconfirmed) ids.push_back(p.transaction_id);
  }
  return ids;
}

void AppStore::Reset() {
  // Clears the listener, the settings and their file, the catalogue and the confirmation switch
  // together. Records in AppStoreStorage are not touched here.
  S() = StoreState{};
}

const std::vector<AppStoreProduct>& AppStore::Products() {
  return S().products;
}

void AppStore::InitiatePurchase(std::string_view id) {
  const std::string product(id);
  const AppStoreProduct* known = Find(id);
  // The order of the tests picks the reason: an unknown product asked for while another purchase
  // is open fails with ExistingPurchasePending, not ProductUnavailable.
  if (S().phase != Phase::Up) {
    Fail(product, AppStorePurchaseFailureReason::PurchasingUnavailable);
  } else if (!S().purchasing.empty()) {
    Fail(product, AppStorePurchaseFailureReason::ExistingPurchasePending);
  } else if (known == nullptr || !known->availableToPurchase) {
    Fail(product, AppStorePurchaseFailureReason::ProductUnavailable);
  } else if (known->definition.type == AppStoreProductType::NonConsumable &&
             IsOwnedOrOnItsWay(id)) {
    Fail(product, AppStorePurchaseFailureReason::DuplicateTransaction);
  } else {
    // Blocks further purchases from this moment until Answer clears it. The delayed call keeps its
    // own copy of the id, since the caller's view may be gone by then.
    S().purchasing = product;
    StandInClock::After(Settings().purchase.seconds, [product] { Answer(product); });
  }
}

void AppStore::RestoreTransactions(std::function<void(bool)> done) {
  // Read at the time of the request: a store that comes up afterwards does not turn this one into
  // a success.
  const bool up = S().phase == Phase::Up;
  StandInClock::After(up ? Settings().restore.seconds : 0, [up, done = std::move(done)] {
    const bool ok = up && Settings().restore.outcome == "success";
    if (ok) {
      // A copy, because each delivery runs the app's code. Unconfirmed and unpaid purchases are
      // skipped, and done is called after the last delivery.
      const std::vector<AppStorePurchaseRecord> held = AppStoreStorage::Purchases();
      for (const AppStorePurchaseRecord& p : held) {
        if (p.state == AppStorePurchaseState::Owned) Deliver(p, true);
      }
    }
    if (done) done(ok);
  });
}

}  // namespace eng
