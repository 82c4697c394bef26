#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Singleton.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "services/AppStoreProduct.h"
#include "services/IAppStoreListener.h"
#include "ui/WiredEvent.h"

namespace eng {
class AppStoreController;
class AppStoreExtensions;
}  // namespace eng

// The game's store front, for the whole process (Instance; a copy placed in a scene becomes
// persistent, and the copy of a reloaded scene leaves). It registers the products with the store,
// starts purchases and keeps their callbacks until the store answers, and is the store's
// listener: a delivered purchase is granted only after its receipt passed the signature check,
// and only once per transaction (the save keeps the processed ones, written with the grant), and
// the store hears that it is done only once the grant is on disk. Its "[P] " log lines are
// written only while DEBUG is on, except the lines of refused purchases and the no-ads grant's.
// Main thread only.
class Purchaser : public Singleton<Purchaser>, public eng::IAppStoreListener {
  ENG_OBJECT(Purchaser, Singleton<Purchaser>)

 public:
  struct ProductData {
    eng::AppStoreProductType type = eng::AppStoreProductType::Consumable;
    // The grant, run when the purchase is processed or restored: true once the product is the
    // player's; false when it could not be granted (nothing was).
    std::function<bool()> onPurchase;
    // Shown until the store gives the localised price.
    std::string defaultPrice;
  };

  // A purchase's pending callback: told the result once the store answers.
  struct PurchaseEvent {
    std::string id;
    std::function<void(bool)> callback;
  };

  bool DEBUG = false;
  // Raised right after the store's start was asked for (set in the scene).
  eng::WiredEvent<> OnPurchaserInitialize;
  // In the order registered.
  std::vector<std::pair<std::string, ProductData>> products;
  std::vector<PurchaseEvent> activeListeners;

  // Handed over by the store when it is up.
  static inline eng::AppStoreController* m_StoreController = nullptr;
  static inline eng::AppStoreExtensions* m_StoreExtensionProvider = nullptr;
  static inline eng::Event<> OnPurchaseProcessingStarted;
  // Whether the purchase went through.
  static inline eng::Event<bool> OnPurchaseProcessingEnded;
  static inline eng::Event<> OnPurchaserInitializeAction;

  static bool IsInitialized();
  // Registers every product with the store and asks it to start.
  void Initialize();
  // A second registration of an id is ignored (debug warning).
  void AddProduct(std::string_view id, ProductData data);
  // Starts a purchase; `callback` gets its result once. While a purchase of the same product is
  // running, the callback joins it instead of asking the store again. One that cannot start (the
  // store is not up, or does not sell the product) answers false at once.
  void BuyProduct(std::string_view id, std::function<void(bool)> callback);
  // The store's localised price once it is up and has one; else the default price (empty for an
  // id never registered).
  std::string GetPrice(std::string_view id) const;
  std::string GetDefaultPrice(std::string_view id) const;
  // The registered record, or an empty one.
  ProductData GetProductData(std::string_view id) const;
  // Gives back the non-consumables the player owns (the settings screen's restore button).
  void RestorePurchases();
  // The store's product, or null before the store is up or for a product it does not know.
  const eng::AppStoreProduct* GetProduct(std::string_view id) const;

  void OnInitializeFailed(eng::AppStoreInitializationFailureReason reason) override;
  eng::AppStorePurchaseProcessingResult ProcessPurchase(
      const eng::AppStorePurchaseEvent& purchase) override;
  void OnPurchaseFailed(const eng::AppStoreProduct& product,
                        eng::AppStorePurchaseFailureReason reason) override;
  void OnInitialized(eng::AppStoreController* controller,
                     eng::AppStoreExtensions* extensions) override;
  void OnPurchaseDeferred(const eng::AppStoreProduct& product) override;

  // The store handles and the events back to a fresh process.
  static void Reset();

  static void Reflect(eng::TypeBuilder<Purchaser>& t) {
    t.Field("DEBUG", &Purchaser::DEBUG)
        .Field("OnPurchaserInitialize", &Purchaser::OnPurchaserInitialize);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const ProductData* Find(std::string_view id) const;
  // Calls every pending callback of `id` with `result` and removes them, in order.
  void Answer(std::string_view id, bool result);
  // Answers the pending callbacks of the purchase and raises the processing end.
  void End(std::string_view id, bool result);
  // The grant of a checked purchase, recorded in the save with its transaction and written to
  // disk: false when nothing could be granted.
  bool Grant(const ProductData& data, const std::string& transactionId);
  // A "[P] " line written only while DEBUG is on.
  template <class... Args>
  void Debug(fmt::format_string<Args...> format, Args&&... args) const {
    if (DEBUG) eng::Log::Info(format, std::forward<Args>(args)...);
  }
};
