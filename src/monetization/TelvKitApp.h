#pragma once

#include <string_view>

// The publisher services' start-up, and the names and keys the game gives them. The keys are
// build settings (config/sdk_keys.json, read by the build; dummy values without it): they are
// compiled in, and nothing may log or store them.
class TelvKitApp {
 public:
  static inline bool notificationsEnabled = true;
  static inline bool purchasesEnabled = true;

  // The advertisement placements: the keys of the SDK's remote ad rules.
  static constexpr const char* kRewardedBossReward = "ad_rewarded_boss_reward";
  static constexpr const char* kRewardedCashOffer = "ad_rewarded_cash_offer";
  static constexpr const char* kRewardedChestRoomKeys1 = "ad_rewarded_chest_room_keys_1";
  static constexpr const char* kRewardedChestRoomKeys2 = "ad_rewarded_chest_room_keys_2";
  static constexpr const char* kRewardedEpicPartsOffer = "ad_rewarded_epic_parts_offer";
  static constexpr const char* kRewardedSkinUnlock = "ad_rewarded_skin_unlock";
  static constexpr const char* kRewardedUpgrade = "ad_rewarded_upgrade";
  static constexpr const char* kRewardedUpgradesCashOffer = "ad_rewarded_upgrades_cash_offer";
  // Named only; no screen shows it.
  static constexpr const char* kRewardedSkipLevel = "ad_rewarded_skip_level";
  static constexpr const char* kInterstitialNextLevel = "ad_interstitial_next_level";
  static constexpr const char* kInterstitialRestartLevel = "ad_interstitial_restart_level";
  static constexpr const char* kInterstitialAfterUpgrade = "ad_interstitial_after_upgrade";
  static constexpr const char* kInterstitialAfterChestRoom = "ad_interstitial_after_chest_room";

  // Build settings. Android: the app key (7 lower-case letters) and app secret (32 letters and
  // digits). iOS: app key, app secret, app name, bundle identifier and the 10-character
  // cross-promotion key, which the Android start-up does not read. The attribution service's key
  // (32 upper-case letters and digits). The application version keys the cached configuration.
  static std::string_view AndroidAppKey();
  static std::string_view AndroidAppSecret();
  static std::string_view IosAppKey();
  static std::string_view IosAppSecret();
  static std::string_view IosAppName();
  static std::string_view IosBundleId();
  static std::string_view IosPromoKey();
  static std::string_view AttributionApiKey();
  static std::string_view AppVersion();

  // Once per process, before the first scene: starts the services with the Android app key and
  // shows the banner unless the player is premium.
  static void init();

  // The flags back to their first-start values.
  static void Reset();
};
