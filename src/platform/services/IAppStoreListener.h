#pragma once

#include "services/AppStoreProduct.h"

namespace eng {

class AppStoreController;
class AppStoreExtensions;

// The app's side of the store: every answer comes through it, on the main thread, on a later
// frame than the request.
class IAppStoreListener {
 public:
  virtual ~IAppStoreListener() = default;

  virtual void OnInitializeFailed(AppStoreInitializationFailureReason reason) = 0;
  // A paid purchase, a purchase not confirmed in an earlier run, or a restored one.
  virtual AppStorePurchaseProcessingResult ProcessPurchase(
      const AppStorePurchaseEvent& purchase) = 0;
  virtual void OnPurchaseFailed(const AppStoreProduct& product,
                                AppStorePurchaseFailureReason reason) = 0;
  // The store is up: the controller and the extensions live for the rest of the process.
  virtual void OnInitialized(AppStoreController* controller, AppStoreExtensions* extensions) = 0;
  // The purchase waits for a payment the player makes elsewhere; it arrives through
  // ProcessPurchase once paid, perhaps in a later run.
  virtual void OnPurchaseDeferred(const AppStoreProduct& product) = 0;
};

}  // namespace eng
