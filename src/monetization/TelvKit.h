#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "monetization/TelvKitConfig.h"
#include "monetization/TelvKitGameConfig.h"

namespace eng {
class GameObject;
}

// The game's one way to the publisher services: start-up, advertisements, premium, consent, the
// rate popup, analytics and the remote game configuration (cross-promotion: TelvKitPromo). Static,
// for the process; main thread only. Answers that take time (ads, the fetch, consent) come on later
// frames through the persistent object "[TelvKit]", which survives scene loads.
class TelvKit {
 public:
  // Only moves forward.
  enum class InitState : int32_t { None = 0, Platform = 1, RemoteConfig = 2, Gdpr = 3, Done = 4 };

  // Starts the services once per process; a later call only logs and keeps the first config.
  static void init(const TelvKitConfig& config);
  static InitState initState();
  // True exactly when the state is Done.
  static bool isInitialized();
  // 0.25, 0.5, 0.75 and 1 for Platform, RemoteConfig, Gdpr and Done; 0 before init.
  static float initializedProgress();
  // The config the first init was given.
  static const TelvKitConfig& config();

  // Never missing: the built-in values, over them at init the locally held copy (cached by an
  // earlier run), replaced by the freshly fetched game_settings once they arrive. Each copy is
  // read over the built-in values, so the keys it lacks read those. Read-only for the game.
  static const TelvKitGameConfig& gameConfig();

  // The stored no-ads flag; survives restarts.
  static bool isPremium();
  // Stores the flag, hides the banner and sends "premium_enabled".
  static void enablePremium();

  static void showBanner();
  static void hideBanner();

  // False until the start-up is done.
  static bool isRewardedAvailable(std::string_view placement);
  // Shows an interstitial under the SDK's pacing; `onClose` (may be empty) runs once when it
  // closes. When nothing shows (a premium player, services not up, none loaded, pacing) it runs
  // at once, so no caller waits for a close that never comes. Returns whether one showed.
  static bool showInterstitial(std::string_view placement, std::function<void()> onClose = {});
  // `onClose` runs exactly once: true when the reward was earned, false otherwise. It gets false
  // at once when the services are not up, nothing is loaded, or the placement is already showing.
  static void showRewarded(std::string_view placement, std::function<void(bool)> onClose);

  static void trackLevelStarted(int level);
  static void trackLevelCompleted(int level, int score);
  static void trackLevelFailed(int level, int score);
  static void trackItem(std::string_view item);
  // Sends "click" with screen + ":" + element, or the element alone when the screen is empty.
  static void trackClick(std::string_view screen, std::string_view element);
  // A processed store purchase: the product, the store's transaction and the price it was sold at.
  static void trackPurchase(std::string_view productId, std::string_view transactionId,
                            double price, std::string_view currency);

  // True on the first call of the installation (then stored), false on every later one.
  static bool showCustomRateAppPopup();

  // Sends "gdpr_revoke_consent" and withdraws the advertising consent.
  static void revokeGdprConsent();
  // The consent screen is up; the loading scene waits while it is.
  static bool isConsentScreenOpen();
  // Makes `screen` the consent screen's object: it is active exactly while the consent screen is
  // open. A destroyed object is forgotten.
  static void setConsentScreen(eng::GameObject* screen);

  // A fresh process: nothing started, built-in configuration.
  static void Reset();
};

// The remote configuration the game reads everywhere: the publisher's last delivery, or the
// built-in values until one arrives.
inline const TelvKitGameConfig& Config() {
  return TelvKit::gameConfig();
}
