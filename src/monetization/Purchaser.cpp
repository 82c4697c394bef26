/*
 * Sells the registered products through the platform store and grants them once their receipts
 * pass validation. Products have to be added before Initialize, which hands the list to the store;
 * OnInitialized then brings the controller and the extensions that buying and restoring need.
 * BuyProduct queues a callback, and the store answers through ProcessPurchase, OnPurchaseFailed or
 * OnPurchaseDeferred, which all finish in End. Grant records the transaction in the saved game, so
 * Var::save must be loaded before it is called.
 */
#include "monetization/Purchaser.h"

#include <algorithm>

#include "core/Var.h"
#include "core/util/MiscExtensions.h"
#include "engine/Instantiate.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "monetization/ReceiptValidator.h"
#include "monetization/TelvKit.h"
#include "services/AppStore.h"
#include "services/AppStoreController.h"
#include "services/AppStoreExtensions.h"
#include "services/Device.h"

ENG_REGISTER(Purchaser)

using namespace eng;

namespace {

// The comma expression runs the registration while the constant is initialised, then yields true.
const bool kPurchaserReset = (ResetRegistry::Add(&Purchaser::Reset), true);

// Dereferences Var::save, so the caller has to check it first.
bool WasProcessed(const std::string& transactionId) {
  const std::vector<std::string>& done = Var::save->processed_purchases;
  return std::find(done.begin(), done.end(), transactionId) != done.end();
}

}  // namespace

void Purchaser::Awake() {
  // The copy in a reloaded scene leaves the one that kept the store's callbacks.
  if (!Claim()) {
    Destroy(GetGameObject());
    return;
  }
  SceneManager::DontDestroyOnLoad(GetGameObject());
}

void Purchaser::OnDestroy() {
  // Initialize gave the store this object as its listener; left registered, it could be called
  // back after its destruction.
  AppStore::RemoveListener(this);
  Singleton<Purchaser>::OnDestroy();
}

bool Purchaser::IsInitialized() {
  return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void Purchaser::Initialize() {
  std::vector<AppStoreProductDefinition> definitions;
  // Each id serves both as the game's own id and as the store-specific one.
  for (const auto& [id, data] : products)
    definitions.push_back({id, id, data.type});
  Debug("[P] Builder products:");
  for (const AppStoreProductDefinition& d : definitions)
    Debug("[P] {} : {}", d.id, d.storeSpecificId);
  AppStore::Initialize(this, std::move(definitions));
  // Says only that initialisation was requested. OnPurchaserInitializeAction, raised in
  // OnInitialized, is the one that says the store is ready.
  OnPurchaserInitialize.Invoke();
}

void Purchaser::AddProduct(std::string_view id, ProductData data) {
  // The first registration of an id stays in force; a later one is dropped, with a warning only
  // under DEBUG.
  if (Find(id) != nullptr) {
    if (DEBUG) Log::Warning("[P] Adding duplicate id : {}", id);
    return;
  }
  products.emplace_back(std::string(id), std::move(data));
}

void Purchaser::BuyProduct(std::string_view id, std::function<void(bool)> callback) {
  const AppStoreProduct* product = GetProduct(id);
  if (product != nullptr && product->availableToPurchase) {
    // A second tap joins the running purchase: the store is not asked twice.
    const bool running = std::any_of(activeListeners.begin(), activeListeners.end(),
                                     [id](const PurchaseEvent& e) { return e.id == id; });
    if (!running) OnPurchaseProcessingStarted.Raise();
    // Queued before the store is asked, so that an answer arriving within the call still finds the
    // callback.
    activeListeners.push_back({std::string(id), std::move(callback)});
    if (!running) m_StoreController->InitiatePurchase(id);
    return;
  }
  if (!IsInitialized()) {
    Debug("[P] Purchaser not initialized.");
  } else {
    Debug("[P] Product ( {} ) not found or not available", id);
  }
  // No started event precedes this ended one, so listeners must not count the two as pairs.
  if (callback) callback(false);
  OnPurchaseProcessingEnded.Raise(false);
}

std::string Purchaser::GetPrice(std::string_view id) const {
  const AppStoreProduct* product = GetProduct(id);
  if (product != nullptr && !product->metadata.localizedPriceString.empty())
    return product->metadata.localizedPriceString;
  // Reached while the store is not ready, when it does not know the product, or when it has no
  // price text. An unregistered id then gives an empty string.
  return GetDefaultPrice(id);
}

std::string Purchaser::GetDefaultPrice(std::string_view id) const {
  const ProductData* data = Find(id);
  return data != nullptr ? data->defaultPrice : std::string();
}

Purchaser::ProductData Purchaser::GetProductData(std::string_view id) const {
  const ProductData* data = Find(id);
  return data != nullptr ? *data : ProductData{};
}

const AppStoreProduct* Purchaser::GetProduct(std::string_view id) const {
  return IsInitialized() ? m_StoreController->WithID(id) : nullptr;
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    Debug("[P] RestorePurchases FAIL. Not initialized.");
    return;
  }
  // The platforms restore in different ways: on iOS and macOS the store sends the purchases again,
  // while on Android the products the controller already holds are checked and granted here.
  const RuntimePlatform platform = Device::Platform();
  if (platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::OSXPlayer) {
    Debug("[P] RestorePurchases started ...");
    // Restored purchases arrive through ProcessPurchase; this only reports.
    m_StoreExtensionProvider->Apple().RestoreTransactions([self = Ref<Purchaser>(this)](bool ok) {
      // The answer may come after this object is destroyed; the Ref then tests false, where a
      // captured `this` would dangle.
      if (!self) return;
      self->Debug(
          "[P] RestorePurchases continuing: {}. If no further messages, no purchases available "
          "to restore.",
          ok);
      if (ok) {
        self->Debug("[P] RestorePurchase OK");
      } else {
        self->Debug("[P] RestorePurchase FAIL");
      }
    });
    return;
  }
  if (platform != RuntimePlatform::Android) {
    Debug("[P] RestorePurchases FAIL. Not supported on this platform. Current = {}",
          MiscExtensions::convertToString(platform));
    return;
  }
  Debug("[P] RestorePurchases started Android...");
  // Grant writes to the saved game, so nothing can be restored without one.
  if (!Var::save) return;
  bool granted = false;
  for (const AppStoreProduct& product : m_StoreController->products()) {
    const std::string& id = product.definition.id;
    Debug("[P] Restore purchase {}", id);
    const ProductData* data = Find(id);
    // Consumables are left out because a restore would hand them out again. A product without a
    // receipt shows no purchase, and one without an onPurchase has nothing to run.
    if (!product.hasReceipt() || product.definition.type == AppStoreProductType::Consumable ||
        data == nullptr || !data->onPurchase)
      continue;
    const ReceiptValidator::Result check =
        ReceiptValidator::Validate(product.receipt, id, product.transactionID);
    if (check != ReceiptValidator::Result::Valid) {
      Log::Error("[P] Restore of ( {} ) refused: its receipt is {}", id,
                 ReceiptValidator::Describe(check));
      continue;
    }
    Debug("[P] Restoring purchase {} successfully.", id);
    // Grant has to stand first: with `granted ||` in front, short-circuit evaluation would skip
    // every grant after the first success.
    granted = Grant(*data, product.transactionID) || granted;
  }
  if (granted) Prefs::Save();
}

void Purchaser::OnInitializeFailed(AppStoreInitializationFailureReason reason) {
  Debug("[P] Purchase initialize failed. Reasons: {}", MiscExtensions::convertToString(reason));
}

// Handles new and restored purchases alike. The checks come first because the later steps build on
// them: Grant needs the registered data, and both WasProcessed and Grant need the saved game.
// Complete is returned only for a transaction processed before, or for one granted and written to
// disk; every other path returns Pending.
AppStorePurchaseProcessingResult Purchaser::ProcessPurchase(const AppStorePurchaseEvent& purchase) {
  constexpr AppStorePurchaseProcessingResult kKeep = AppStorePurchaseProcessingResult::Pending;
  const AppStoreProduct& product = purchase.purchasedProduct;
  const std::string& id = product.definition.id;
  const std::string& transaction = product.transactionID;
  Debug("[P] ProcessingPurchase {}", id);
  // What is not granted is never confirmed to the store: it keeps the purchase and offers it
  // again at its next start (and a store refunds one that is never confirmed).
  const ProductData* data = Find(id);
  if (data == nullptr) {
    Log::Error("[P] Purchase of ( {} ) refused: the product is not registered", id);
    End(id, false);
    return kKeep;
  }
  const ReceiptValidator::Result check =
      ReceiptValidator::Validate(product.receipt, id, transaction);
  if (check != ReceiptValidator::Result::Valid) {
    Log::Error("[P] Purchase of ( {} ) refused: its receipt is {}", id,
               ReceiptValidator::Describe(check));
    End(id, false);
    return kKeep;
  }
  if (!Var::save) {
    Log::Warning("[P] Purchase of ( {} ) waits: the saved game is not loaded yet", id);
    End(id, false);
    return kKeep;
  }
  // A restore gives an owned product back, which is granted again (its grant holds no matter how
  // often); anything else already processed is not.
  const bool restoresOwned = purchase.restored && data->type != AppStoreProductType::Consumable;
  // If the app stops after the grant is on disk but before the store gets its answer, the store
  // offers the same transaction again. Its id is then found here, and the buyer hears success
  // without a second grant.
  if (WasProcessed(transaction) && !restoresOwned) {
    Debug("[P] Purchase ( {} ) was granted before, transaction {}", id, transaction);
    End(id, true);
    return AppStorePurchaseProcessingResult::Complete;
  }
  if (!Grant(*data, transaction)) {
    Log::Error("[P] Purchase of ( {} ) could not be granted; the store keeps it", id);
    End(id, false);
    return kKeep;
  }
  // The store hears that it is done only once the grant is on disk: a crash after that answer
  // must not lose it.
  const bool onDisk = Prefs::Save();
  // A product given back by a restore was reported when it was bought.
  if (!restoresOwned)
    TelvKit::trackPurchase(id, transaction, product.metadata.localizedPrice,
                           product.metadata.isoCurrencyCode);
  // The callbacks hear success even when the write failed, since the grant already holds in
  // memory; only the answer to the store depends on `onDisk`.
  End(id, true);
  if (!onDisk) {
    Log::Error("[P] Purchase of ( {} ) is granted but not on disk yet; the store keeps it", id);
    return kKeep;
  }
  return AppStorePurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const AppStoreProduct& product,
                                 AppStorePurchaseFailureReason reason) {
  Debug("[P] Purchase Failed ( {} ), Reason: {}", product.definition.id,
        MiscExtensions::convertToString(reason));
  End(product.definition.id, false);
}

void Purchaser::OnInitialized(AppStoreController* controller, AppStoreExtensions* extensions) {
  Debug("[P] Initialized successfully");
  m_StoreController = controller;
  m_StoreExtensionProvider = extensions;
  // Raised after both pointers are set, so that a listener can already ask for store prices or
  // buy.
  OnPurchaserInitializeAction.Raise();
}

void Purchaser::OnPurchaseDeferred(const AppStoreProduct& product) {
  // Nothing is granted until the payment is made; the purchase then arrives by itself.
  Debug("[P] Purchase deferred ( {} ): it is granted once paid", product.definition.id);
  End(product.definition.id, false);
}

void Purchaser::Reset() {
  // With the pointers gone, IsInitialized is false and purchases are turned down until
  // OnInitialized runs again.
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  OnPurchaseProcessingStarted.Clear();
  OnPurchaseProcessingEnded.Clear();
  OnPurchaserInitializeAction.Clear();
}

// The pointer leads into `products`; do not keep it across AddProduct, which appends to that
// container.
const Purchaser::ProductData* Purchaser::Find(std::string_view id) const {
  for (const auto& [key, data] : products) {
    if (key == id) return &data;
  }
  return nullptr;
}

void Purchaser::Answer(std::string_view id, bool result) {
  // Taken out first: a callback may start another purchase.
  std::vector<PurchaseEvent> answered;
  std::vector<PurchaseEvent> waiting;
  // With two requests waiting for one id and one for another, answering the first id calls both of
  // its callbacks and leaves the third waiting.
  for (PurchaseEvent& e : activeListeners)
    (e.id == id ? answered : waiting).push_back(std::move(e));
  activeListeners = std::move(waiting);
  for (const PurchaseEvent& e : answered) {
    if (e.callback) e.callback(result);
  }
}

// Also works with no callback waiting, as for a purchase the store delivers by itself: then only
// the event is raised.
void Purchaser::End(std::string_view id, bool result) {
  Answer(id, result);
  OnPurchaseProcessingEnded.Raise(result);
}

bool Purchaser::Grant(const ProductData& data, const std::string& transactionId) {
  std::vector<std::string>& done = Var::save->processed_purchases;
  const bool known = std::find(done.begin(), done.end(), transactionId) != done.end();
  // Recorded before the grant, whose own save writes it then.
  if (!known) done.push_back(transactionId);
  // A product without an onPurchase counts as not granted, just like one whose onPurchase returns
  // false.
  if (!data.onPurchase || !data.onPurchase()) {
    // Takes back only an entry added by this call, so an older record survives a failed repeat.
    // This relies on the id still being last: onPurchase must not append to the list itself.
    if (!known) done.pop_back();
    return false;
  }
  // Both callers follow this with Prefs::Save, whose result tells ProcessPurchase whether the
  // grant reached the disk.
  Var::SaveGame();
  return true;
}
