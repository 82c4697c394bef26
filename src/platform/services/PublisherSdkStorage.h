#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Json.h"

namespace eng {

enum class PublisherSdkConsent : int32_t { Unknown = 0, Granted = 1, Denied = 2 };

// What the publisher SDK stand-in keeps across runs, in <data folder>/publisher_sdk/state.json:
//   {"premium": false, "rate_popup_shown": false, "consent": 0,
//    "remote_config_tag": "<hash>", "remote_config": {...}}
// Read on first use in a process; every change is written at once and whole (a crash leaves the
// old or the new file). The cached remote configuration is tagged with a hash of the app key and
// version it was fetched for, so no key is stored in clear and another build never reads it.
// A file that is not a readable state is moved to state.json.damaged (or .damaged.2, ...: never
// over an earlier copy) with a warning, and the state starts over. A file that cannot be read at
// all (no permission, not a regular file) or moved aside is left alone with an error: the state
// starts over in memory and is not written this run. Main thread only.
class PublisherSdkStorage {
 public:
  static std::filesystem::path Folder();

  static bool IsPremium();
  static void SetPremium(bool premium);
  static bool IsRatePopupShown();
  static void SetRatePopupShown(bool shown);
  static PublisherSdkConsent Consent();
  static void SetConsent(PublisherSdkConsent consent);

  // The configuration last stored for `tag`, or none.
  static std::optional<Json> RemoteConfig(const std::string& tag);
  static void SetRemoteConfig(const std::string& tag, Json config);

  // Forgets what was read, so the next use reads the file again (a new process).
  static void Reset();
};

}  // namespace eng
