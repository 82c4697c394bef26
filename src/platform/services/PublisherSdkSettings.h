#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Reflection.h"
#include "services/JsonValueSerializer.h"

namespace eng {

// How the publisher SDK stand-in behaves: a JSON file, by default <data folder>/sdk_settings.json
// (or the file PublisherSdk::UseSettingsFile names). Every key is optional; times are seconds of
// unscaled time, and every answer comes on a later frame, even with a time of 0.
//
// {
//   "startup": {
//     "platform_seconds": 0.2,     // platform start-up
//     "mediation_seconds": 0.3     // advertising mediation start-up
//   },
//   "remote_config": {
//     "outcome": "success",        // "success", "failure" or "hang" (never answers)
//     "delay_seconds": 0.5,        // until the answer
//     "timeout_seconds": 10,       // the client gives up on an unanswered fetch; 0 = never
//     "game_settings": {"interstitial_min_level": 2}  // served as the game_settings section
//   },                                                 // (default {}); null: the answer has none
//   "consent": {
//     "required": false,           // the player must answer the consent screen first
//     "answer": "grant",           // "grant", "deny" or "none" (waits for AnswerConsent)
//     "answer_after_seconds": 1
//   },
//   "ads": {
//     "load_seconds": 1,           // after mediation start-up and after each show
//     "show_seconds": 2,           // on screen until closed
//     "banner_available": true,
//     "interstitial_available": true,
//     "interstitial_interval_seconds": 30,  // at least this long from one interstitial's close
//     "rewarded_available": true,           // to the next interstitial
//     "reward": "earned",          // how rewarded ads end: "earned", "skipped" or "failed"
//     "placements": [              // per placement, overriding the above
//       {"name": "ad_rewarded_boss_reward", "available": false, "reward": "skipped"}
//     ]
//   },
//   "promo": {
//     "outcome": "success",        // "success", "failure" or "hang"
//     "delay_seconds": 0.5,
//     "response": {"lines": []},   // the cross-promotion server's response, served as it is
//     "creative_seconds": 0.5,     // download time of one creative
//     "installed": ["otherapp://"] // app schemes the device reports installed
//   }
// }

struct PublisherSdkStartupSettings {
  float platform_seconds = 0.2f;
  float mediation_seconds = 0.3f;

  static void Reflect(TypeBuilder<PublisherSdkStartupSettings>& t) {
    t.Field("platform_seconds", &PublisherSdkStartupSettings::platform_seconds)
        .Field("mediation_seconds", &PublisherSdkStartupSettings::mediation_seconds);
  }
};

struct PublisherSdkRemoteConfigSettings {
  std::string outcome = "success";
  float delay_seconds = 0.5f;
  float timeout_seconds = 10.0f;
  // Null: the answer has no game_settings section.
  Json game_settings = Json::object();

  static void Reflect(TypeBuilder<PublisherSdkRemoteConfigSettings>& t) {
    t.Field("outcome", &PublisherSdkRemoteConfigSettings::outcome)
        .Field("delay_seconds", &PublisherSdkRemoteConfigSettings::delay_seconds)
        .Field("timeout_seconds", &PublisherSdkRemoteConfigSettings::timeout_seconds)
        .Field("game_settings", &PublisherSdkRemoteConfigSettings::game_settings);
  }
};

struct PublisherSdkConsentSettings {
  bool required = false;
  std::string answer = "grant";
  float answer_after_seconds = 1.0f;

  static void Reflect(TypeBuilder<PublisherSdkConsentSettings>& t) {
    t.Field("required", &PublisherSdkConsentSettings::required)
        .Field("answer", &PublisherSdkConsentSettings::answer)
        .Field("answer_after_seconds", &PublisherSdkConsentSettings::answer_after_seconds);
  }
};

struct PublisherSdkPlacementSettings {
  std::string name;
  bool available = true;
  // Empty: the ads' general reward.
  std::string reward;

  static void Reflect(TypeBuilder<PublisherSdkPlacementSettings>& t) {
    t.Field("name", &PublisherSdkPlacementSettings::name)
        .Field("available", &PublisherSdkPlacementSettings::available)
        .Field("reward", &PublisherSdkPlacementSettings::reward);
  }
};

struct PublisherSdkAdSettings {
  float load_seconds = 1.0f;
  float show_seconds = 2.0f;
  bool banner_available = true;
  bool interstitial_available = true;
  float interstitial_interval_seconds = 30.0f;
  bool rewarded_available = true;
  std::string reward = "earned";
  std::vector<PublisherSdkPlacementSettings> placements;

  // The placement's own entry, or null.
  const PublisherSdkPlacementSettings* Find(std::string_view placement) const;

  static void Reflect(TypeBuilder<PublisherSdkAdSettings>& t) {
    t.Field("load_seconds", &PublisherSdkAdSettings::load_seconds)
        .Field("show_seconds", &PublisherSdkAdSettings::show_seconds)
        .Field("banner_available", &PublisherSdkAdSettings::banner_available)
        .Field("interstitial_available", &PublisherSdkAdSettings::interstitial_available)
        .Field("interstitial_interval_seconds",
               &PublisherSdkAdSettings::interstitial_interval_seconds)
        .Field("rewarded_available", &PublisherSdkAdSettings::rewarded_available)
        .Field("reward", &PublisherSdkAdSettings::reward)
        .Field("placements", &PublisherSdkAdSettings::placements);
  }
};

struct PublisherSdkPromoSettings {
  std::string outcome = "success";
  float delay_seconds = 0.5f;
  Json response = Json::object();
  float creative_seconds = 0.5f;
  std::vector<std::string> installed;

  static void Reflect(TypeBuilder<PublisherSdkPromoSettings>& t) {
    t.Field("outcome", &PublisherSdkPromoSettings::outcome)
        .Field("delay_seconds", &PublisherSdkPromoSettings::delay_seconds)
        .Field("response", &PublisherSdkPromoSettings::response)
        .Field("creative_seconds", &PublisherSdkPromoSettings::creative_seconds)
        .Field("installed", &PublisherSdkPromoSettings::installed);
  }
};

struct PublisherSdkSettings {
  PublisherSdkStartupSettings startup;
  PublisherSdkRemoteConfigSettings remote_config;
  PublisherSdkConsentSettings consent;
  PublisherSdkAdSettings ads;
  PublisherSdkPromoSettings promo;

  static constexpr const char* kDefaultFileName = "sdk_settings.json";

  // Reads `file`. A missing file gives the defaults silently; an unreadable one (not JSON, not
  // a regular file, over the size limit) gives the defaults with a warning; unknown keys and
  // values of the wrong type or out of range are named in warnings and keep their defaults,
  // while the rest is read. Times are 0 to 3600 seconds; others are brought into that range
  // with a warning.
  static PublisherSdkSettings Load(const std::filesystem::path& file);

  static void Reflect(TypeBuilder<PublisherSdkSettings>& t) {
    t.Field("startup", &PublisherSdkSettings::startup)
        .Field("remote_config", &PublisherSdkSettings::remote_config)
        .Field("consent", &PublisherSdkSettings::consent)
        .Field("ads", &PublisherSdkSettings::ads)
        .Field("promo", &PublisherSdkSettings::promo);
  }
};

}  // namespace eng
