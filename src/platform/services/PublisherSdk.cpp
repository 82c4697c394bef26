/*
 * Plays the SDK's start-up with timers: the steps take their delays and outcomes from the settings
 * and schedule their callbacks on StandInClock. What they share sits in one SdkState, which Reset
 * replaces whole. Begin belongs before the configuration calls, because it computes the tag under
 * which a document is stored and looked up. Consent answers and fetched documents go to
 * PublisherSdkStorage, and StartMediation hands over to PublisherSdkAds.
 */
#include "services/PublisherSdk.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "services/PublisherSdkAds.h"
#include "services/PublisherSdkHash.h"
#include "services/PublisherSdkStorage.h"
#include "services/StandInClock.h"

namespace eng {
namespace {

struct SdkState {
  std::optional<std::filesystem::path> settingsFile;
  std::optional<PublisherSdkSettings> settings;
  std::optional<PublisherSdkCredentials> credentials;
  // Hash of app key and version: names the cached configuration without storing the key.
  std::string configTag;
  // True from the frame the screen opens until it is answered; between the request and the opening
  // only consentWaiting shows that a question is pending.
  bool consentOpen = false;
  // Every caller waiting for the open consent screen.
  std::vector<std::function<void()>> consentWaiting;
  StandInClock::CallId consentAnswer = 0;
};

SdkState& S() {
  static SdkState state;
  return state;
}

// The comma expression registers Reset during static initialisation; the value of the constant
// itself is not used.
const bool kPublisherSdkReset = (ResetRegistry::Add(&PublisherSdk::Reset), true);

bool HasForm(const std::string& value, size_t length, int (*allowed)(int)) {
  if (value.size() != length) return false;
  for (const char c : value) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    if (allowed(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

int IsLower(int c) {
  return c >= 'a' && c <= 'z' ? 1 : 0;
}
int IsAlnum(int c) {
  return std::isalnum(c);
}
int IsUpperOrDigit(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? 1 : 0;
}

// Stores the answer and marks the screen closed before the waiting callers run, so a callback that
// calls SettleConsent again finds the question settled.
void CloseConsent(PublisherSdkConsent answer) {
  // After AnswerConsent the timed answer may still be pending, and it would close the consent a
  // second time.
  StandInClock::Cancel(S().consentAnswer);
  S().consentAnswer = 0;
  PublisherSdkStorage::SetConsent(answer);
  Log::Info("publisher SDK: consent {}",
            answer == PublisherSdkConsent::Granted ? "granted" : "denied");
  S().consentOpen = false;
  // The list is moved out first, so a callback that queues a new caller cannot change the vector
  // being walked.
  std::vector<std::function<void()>> waiting = std::move(S().consentWaiting);
  S().consentWaiting.clear();
  for (const auto& done : waiting) {
    if (done) done();
  }
}

}  // namespace

void PublisherSdk::UseSettingsFile(std::filesystem::path file) {
  S().settingsFile = std::move(file);
  S().settings.reset();
}

const PublisherSdkSettings& PublisherSdk::Settings() {
  // The file is loaded once and the copy is reused until UseSettingsFile or Reset drops it, so
  // don't keep the returned reference across either call.
  if (!S().settings) {
    const std::filesystem::path file = S().settingsFile.value_or(
        Application::DataFolder() / PublisherSdkSettings::kDefaultFileName);
    S().settings = PublisherSdkSettings::Load(file);
  }
  return *S().settings;
}

void PublisherSdk::SetSettings(PublisherSdkSettings settings) {
  S().settings = std::move(settings);
}

void PublisherSdk::Begin(const PublisherSdkCredentials& credentials) {
  if (S().credentials) return;
  S().credentials = credentials;
  // The newline keeps the two parts apart: key "ab" with version "c1" and key "abc" with version
  // "1" would otherwise hash the same text.
  S().configTag = Sha256Hex(credentials.appKey + "\n" + credentials.appVersion);
  // A malformed credential only produces a warning; the SDK still counts as begun.
  if (!HasForm(credentials.appKey, 7, &IsLower))
    Log::Warning("publisher SDK: the app key is not 7 lower-case letters");
  if (!HasForm(credentials.appSecret, 32, &IsAlnum))
    Log::Warning("publisher SDK: the app secret is not 32 letters and digits");
  if (!HasForm(credentials.attributionKey, 32, &IsUpperOrDigit))
    Log::Warning("publisher SDK: the attribution key is not 32 upper-case letters and digits");
  Log::Info("publisher SDK: started, version {}", credentials.appVersion);
}

bool PublisherSdk::HasBegun() {
  return S().credentials.has_value();
}

std::optional<Json> PublisherSdk::CachedRemoteConfig() {
  return PublisherSdkStorage::RemoteConfig(S().configTag);
}

void PublisherSdk::InitializePlatform(std::function<void()> done) {
  StandInClock::After(Settings().startup.platform_seconds, std::move(done));
}

// Both timers share one callable, and the first to fire moves it out and leaves null for the
// other. With a timeout of 5 seconds and a delay of 8, the caller gets none at 5, and at 8 the
// document is dropped before it could be stored.
void PublisherSdk::FetchRemoteConfig(std::function<void(std::optional<Json>)> done) {
  const PublisherSdkRemoteConfigSettings& remote = Settings().remote_config;
  // Whichever comes first, the answer or the client's timeout, answers; the other is dropped.
  auto answer = std::make_shared<std::function<void(std::optional<Json>)>>(std::move(done));
  auto timeout = std::make_shared<StandInClock::CallId>(0);
  if (remote.timeout_seconds > 0) {
    *timeout = StandInClock::After(remote.timeout_seconds, [answer] {
      Log::Warning("publisher SDK: the remote configuration did not arrive in time");
      auto call = std::move(*answer);
      *answer = nullptr;
      if (call) call(std::nullopt);
    });
  }
  // No answer is scheduled for a hanging fetch, so only the timeout set above can reach the
  // caller.
  if (remote.outcome == "hang") return;
  const bool success = remote.outcome == "success";
  Json document = Json::object();
  if (!remote.game_settings.is_null()) document["game_settings"] = remote.game_settings;
  StandInClock::After(remote.delay_seconds, [answer, timeout, success, document] {
    auto call = std::move(*answer);
    *answer = nullptr;
    if (!call) return;
    StandInClock::Cancel(*timeout);
    if (!success) {
      Log::Warning("publisher SDK: the remote configuration could not be fetched");
      call(std::nullopt);
      return;
    }
    // An answer without settings must not replace the last good copy the next run starts from.
    const auto settings = document.find("game_settings");
    // Settings that are not a JSON object still reach the caller, but are not stored.
    if (settings != document.end() && settings->is_object())
      PublisherSdkStorage::SetRemoteConfig(S().configTag, document);
    call(document);
  });
}

void PublisherSdk::SettleConsent(std::function<void()> opened, std::function<void()> done) {
  const PublisherSdkConsentSettings& consent = Settings().consent;
  const PublisherSdkConsent stored = PublisherSdkStorage::Consent();
  const bool answered =
      stored == PublisherSdkConsent::Granted || stored == PublisherSdkConsent::Denied;
  if (!consent.required || answered) {
    // Even with nothing to ask, `done` goes through the clock rather than running inside this
    // call.
    StandInClock::After(0, std::move(done));
    return;
  }
  // A second caller while the screen is asked for waits for the same answer.
  const bool asking = !S().consentWaiting.empty();
  // An empty `done` is queued as well, because a non-empty list is what marks the question as
  // pending. A later caller joins the list, but its `opened` is not run.
  S().consentWaiting.push_back(std::move(done));
  if (asking) return;
  StandInClock::After(0, [opened = std::move(opened)] {
    S().consentOpen = true;
    Log::Info("publisher SDK: consent screen open");
    if (opened) opened();
    // Read after `opened` has run, so settings changed by then are the ones used. With "none" the
    // screen stays open until AnswerConsent; any text other than "grant" counts as a refusal.
    const std::string& answer = Settings().consent.answer;
    if (answer == "none") return;
    const PublisherSdkConsent value =
        answer == "grant" ? PublisherSdkConsent::Granted : PublisherSdkConsent::Denied;
    S().consentAnswer = StandInClock::After(Settings().consent.answer_after_seconds,
                                            [value] { CloseConsent(value); });
  });
}

bool PublisherSdk::IsConsentScreenOpen() {
  return S().consentOpen;
}

bool PublisherSdk::AnswerConsent(bool granted) {
  if (!IsConsentScreenOpen()) return false;
  CloseConsent(granted ? PublisherSdkConsent::Granted : PublisherSdkConsent::Denied);
  return true;
}

// Overwrites the stored answer with a refusal, so a later SettleConsent finds the question
// answered and does not ask again.
void PublisherSdk::RevokeConsent() {
  PublisherSdkStorage::SetConsent(PublisherSdkConsent::Denied);
  Log::Info("publisher SDK: consent withdrawn");
}

void PublisherSdk::StartMediation(std::function<void()> done) {
  StandInClock::After(Settings().startup.mediation_seconds, [done = std::move(done)] {
    // Ads start before `done` runs, so the callback already finds mediation up, though placements
    // may still be loading.
    PublisherSdkAds::Start();
    if (done) done();
  });
}

void PublisherSdk::Reset() {
  S() = SdkState{};
}

}  // namespace eng
