/*
 * Hands out the compiled-in publisher keys as views, starts the services with the Android app key,
 * and puts the two static flags back through the engine's reset registry.
 */
#include "monetization/TelvKitApp.h"

#include "engine/ResetRegistry.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitConfig.h"
#include "monetization/TelvKitKeys.h"

namespace {
// The comma expression registers Reset during static initialisation and then yields true, so the
// constant exists just for that side effect.
const bool kTelvKitAppReset = (eng::ResetRegistry::Add(&TelvKitApp::Reset), true);
}

std::string_view TelvKitApp::AndroidAppKey() {
  return telvkit_keys::kAndroidAppKey;
}
std::string_view TelvKitApp::AndroidAppSecret() {
  return telvkit_keys::kAndroidAppSecret;
}
std::string_view TelvKitApp::IosAppKey() {
  return telvkit_keys::kIosAppKey;
}
std::string_view TelvKitApp::IosAppSecret() {
  return telvkit_keys::kIosAppSecret;
}
std::string_view TelvKitApp::IosAppName() {
  return telvkit_keys::kIosAppName;
}
std::string_view TelvKitApp::IosBundleId() {
  return telvkit_keys::kIosBundleId;
}
std::string_view TelvKitApp::IosPromoKey() {
  return telvkit_keys::kIosPromoKey;
}
std::string_view TelvKitApp::AttributionApiKey() {
  return telvkit_keys::kAttributionApiKey;
}
std::string_view TelvKitApp::AppVersion() {
  return telvkit_keys::kAppVersion;
}

void TelvKitApp::init() {
  // The constructor has already filled in the attribution key, leaving the app key to be set here.
  TelvKitConfig config;
  config.appKey = AndroidAppKey();
  TelvKit::init(config);
  if (!TelvKit::isPremium()) TelvKit::showBanner();
}

void TelvKitApp::Reset() {
  notificationsEnabled = true;
  purchasesEnabled = true;
}
