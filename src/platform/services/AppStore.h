#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AppStoreExtensions.h"
#include "services/AppStoreProduct.h"
#include "services/AppStoreSettings.h"

namespace eng {

class IAppStoreListener;

// The phone's store, as the platform stands in for it: the app's catalogue with localised prices,
// purchases answered on later frames (paid, cancelled by the player, declined, or pending a
// payment made elsewhere), a signed receipt with every purchase, restores of non-consumables, and
// the delivery again, at every start, of a purchase the app did not confirm (it crashed between
// the payment and its answer). What the store holds for the app persists in the data folder
// (AppStoreStorage); how it behaves is its settings file (AppStoreSettings). The app talks to it
// through the controller and extensions it gets in OnInitialized; every answer reaches its
// listener on the main thread, in the delayed-call phase of a later frame.
class AppStore {
 public:
  // The settings file for this process, read at the next use of Settings() (the command line's
  // option). Without one, <data folder>/store_settings.json.
  static void UseSettingsFile(std::filesystem::path file);
  static const AppStoreSettings& Settings();
  // Test hook: these settings for the rest of the process.
  static void SetSettings(AppStoreSettings settings);

  // Starts the store for `listener` with the app's products. After `initialize.seconds` the
  // listener gets OnInitialized, followed at once by every purchase not confirmed in an earlier
  // run (and every pending payment made meanwhile), or OnInitializeFailed. Once per process: a
  // later call is refused with a warning.
  static void Initialize(IAppStoreListener* listener,
                         std::vector<AppStoreProductDefinition> products);
  static bool IsInitialized();
  // The listener is going away: nothing more reaches it, and what it did not confirm stays with
  // the store.
  static void RemoveListener(IAppStoreListener* listener);

  // Test hooks. While dropping, the store never hears the app's answer to a delivery, as when the
  // app dies right after granting: the purchase stays unconfirmed and comes again next start.
  static void DropConfirmations(bool drop);
  // Pending payments are made now; their purchases are delivered on the next frame.
  static void PayPendingPurchases();
  // The transactions paid and not yet confirmed by the app, in the order paid.
  static std::vector<std::string> UnconfirmedTransactions();

  static void Reset();

 private:
  friend class AppStoreController;
  friend class AppStoreExtensions::AppleExtensions;

  static const std::vector<AppStoreProduct>& Products();
  static void InitiatePurchase(std::string_view id);
  static void RestoreTransactions(std::function<void(bool)> done);
};

}  // namespace eng
