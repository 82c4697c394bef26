#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Json.h"
#include "services/PublisherSdkSettings.h"

namespace eng {

// What the app identifies itself with. Build settings; the stand-in only checks their form and
// never writes them anywhere (no log line, no file).
struct PublisherSdkCredentials {
  std::string appKey;          // 7 lower-case letters
  std::string appSecret;       // 32 letters and digits
  std::string attributionKey;  // 32 upper-case letters and digits
  std::string appVersion;
};

// The publisher services SDK, as the platform stands in for it: start-up steps that answer on
// later frames, the remote configuration fetch, the consent screen, and its settings. Ads,
// storage, analytics and cross-promotion are its parts (PublisherSdkAds, PublisherSdkStorage,
// PublisherSdkAnalytics, PublisherSdkPromo). Every callback runs exactly once, on the main thread,
// in the delayed-call phase of a later frame.
class PublisherSdk {
 public:
  // The settings file for this process, read at the next use of Settings() (the command line's
  // option). Without one, <data folder>/sdk_settings.json.
  static void UseSettingsFile(std::filesystem::path file);
  static const PublisherSdkSettings& Settings();
  // Test hook: these settings for the rest of the process.
  static void SetSettings(PublisherSdkSettings settings);

  // Starts logging with the app's credentials; warns (without the values) about ones of the
  // wrong form, which a real service would reject. Later calls change nothing.
  static void Begin(const PublisherSdkCredentials& credentials);
  static bool HasBegun();
  // The remote configuration fetched by an earlier run for the same app key and version.
  static std::optional<Json> CachedRemoteConfig();

  // Platform start-up, after `startup.platform_seconds`.
  static void InitializePlatform(std::function<void()> done);
  // The remote configuration document ({"game_settings": {...}} or {}), stored for the next runs
  // when it arrives with its settings; none when the fetch fails or the client's timeout passes.
  static void FetchRemoteConfig(std::function<void(std::optional<Json>)> done);
  // Asks for consent when the settings require it and no answer is stored: `opened` runs when the
  // consent screen opens, then `done` when the player answered. Otherwise only `done` runs.
  static void SettleConsent(std::function<void()> opened, std::function<void()> done);
  static bool IsConsentScreenOpen();
  // Test hook: the player answers the open consent screen now. False when none is open.
  static bool AnswerConsent(bool granted);
  // The player withdraws consent: ads no longer use personal data.
  static void RevokeConsent();
  // Advertising mediation start-up, after `startup.mediation_seconds`; ads then load.
  static void StartMediation(std::function<void()> done);

  static void Reset();
};

}  // namespace eng
