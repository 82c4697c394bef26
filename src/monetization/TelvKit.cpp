/*
 * Runs the publisher services behind static calls that share one state record, S(). init stores
 * the config, applies the cached game settings and starts the StartUp routine on a persistent
 * object; the routine waits for platform, remote configuration, consent and mediation in turn and
 * moves the state forward between them. Interstitial and rewarded calls depend on that state,
 * while banner and analytics calls go straight to the SDK. Consent screens are registered from
 * outside and switched by the consent step.
 */
#include "monetization/TelvKit.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Serializer.h"
#include "monetization/TelvKitApp.h"
#include "monetization/TelvKitBehaviour.h"
#include "monetization/TelvKitPromo.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkAds.h"
#include "services/PublisherSdkAnalytics.h"
#include "services/PublisherSdkStorage.h"

using namespace eng;

namespace {

// Reset replaces the whole record, so a new field needs a default that means "not started".
struct TelvKitState {
  TelvKit::InitState state = TelvKit::InitState::None;
  TelvKitConfig config;
  TelvKitGameConfig gameConfig;
  Ref<GameObject> runner;
  std::vector<Ref<GameObject>> consentScreens;
};

TelvKitState& S() {
  // Built on first use, so even a call made during static initialisation finds it ready.
  static TelvKitState state;
  return state;
}

const bool kTelvKitReset = (ResetRegistry::Add(&TelvKit::Reset), true);

// A configuration document's game_settings over the built-in values; a document without them
// leaves the configuration as it is.
void UseRemoteConfig(const Json& document, const char* source) {
  const auto it = document.find("game_settings");
  if (it == document.end() || !it->is_object()) {
    Log::Warning("TelvKit: the {} configuration has no game_settings; kept the current values",
                 source);
    return;
  }
  // Assigned in place: readers hold references to the one record.
  S().gameConfig = TelvKitGameConfig{};
  // Starting from the defaults keeps an older copy from showing through: a key set by the cached
  // copy but absent from the fetched one goes back to its built-in value.
  FromJson(S().gameConfig, *it);
  Log::Info("TelvKit: game configuration from the {} copy", source);
}

void ShowConsentScreens(bool open) {
  // References to destroyed screens test false and are dropped first, so the loop does not call
  // through them.
  std::erase_if(S().consentScreens, [](const Ref<GameObject>& g) { return !g; });
  for (const Ref<GameObject>& g : S().consentScreens)
    g->SetActive(open);
}

void MoveTo(TelvKit::InitState state) {
  S().state = state;
  Log::Info("TelvKit: init state {}", static_cast<int>(state));
}

// Each step answers through a flag that outlives the routine: an answer may come after the
// runner is gone. The steps are plain functions because lambdas inside a coroutine body are
// miscompiled by some compilers.
using Step = std::shared_ptr<bool>;

WaitUntil Until(Step step) {
  // The predicate holds its own share of the flag, so the wait works whether the answer came at
  // once or comes frames later.
  return WaitUntil{[step] { return *step; }};
}

Step InitializePlatform() {
  auto step = std::make_shared<bool>(false);
  PublisherSdk::InitializePlatform([step] { *step = true; });
  return step;
}

Step FetchRemoteConfig() {
  auto step = std::make_shared<bool>(false);
  PublisherSdk::FetchRemoteConfig([step](std::optional<Json> document) {
    if (document) {
      UseRemoteConfig(*document, "fetched");
    } else {
      // A failed fetch still raises the flag below, so the start-up goes on with the cached or
      // built-in values.
      Log::Warning("TelvKit: no remote configuration; kept the current values");
    }
    *step = true;
  });
  return step;
}

// The first callback opens the registered screens; the second hides them before it raises the
// flag, so mediation starts with the screens already hidden.
Step SettleConsent() {
  auto step = std::make_shared<bool>(false);
  PublisherSdk::SettleConsent([] { ShowConsentScreens(true); },
                              [step] {
                                ShowConsentScreens(false);
                                *step = true;
                              });
  return step;
}

Step StartMediation() {
  auto step = std::make_shared<bool>(false);
  PublisherSdk::StartMediation([step] { *step = true; });
  return step;
}

// A state names the step in progress, not the one finished: RemoteConfig is entered once the
// platform has answered. Consent and mediation share Gdpr, so the progress stays at 0.75 until
// mediation has answered too.
Routine StartUp() {
  co_await Until(InitializePlatform());
  MoveTo(TelvKit::InitState::RemoteConfig);
  co_await Until(FetchRemoteConfig());
  MoveTo(TelvKit::InitState::Gdpr);
  co_await Until(SettleConsent());
  co_await Until(StartMediation());
  MoveTo(TelvKit::InitState::Done);
  TelvKitPromo::Load();
}

Json LevelParams(int level) {
  return Json{{"level", level}};
}

Json ScoreParams(int level, int score) {
  return Json{{"level", level}, {"score", score}};
}

}  // namespace

void TelvKit::init(const TelvKitConfig& config) {
  if (S().state != InitState::None) {
    Log::Warning("TelvKit init was started earlier.");
    return;
  }
  // Leaving None first makes a repeated init stop at the check above, even one made while this
  // call is still running.
  MoveTo(InitState::Platform);
  S().config = config;

  PublisherSdk::Begin(
      PublisherSdkCredentials{config.appKey, std::string(TelvKitApp::AndroidAppSecret()),
                              config.attributionApiKey, std::string(TelvKitApp::AppVersion())});
  // Applied before the routine starts, so the fetched copy replaces the cached one and not the
  // other way round.
  if (const std::optional<Json> cached = PublisherSdk::CachedRemoteConfig())
    UseRemoteConfig(*cached, "cached");

  GameObject* runner = GameObject::Create(TelvKitBehaviour::kObjectName);
  // The start-up routine runs on this object, so it has to outlive the scene that called init.
  SceneManager::DontDestroyOnLoad(runner);
  S().runner = runner;
  runner->AddComponent<TelvKitBehaviour>()->StartRoutine(StartUp());

  // Asked for at once, without waiting for the start-up to reach Done.
  if (!isPremium()) showBanner();
}

TelvKit::InitState TelvKit::initState() {
  return S().state;
}

bool TelvKit::isInitialized() {
  return S().state == InitState::Done;
}

float TelvKit::initializedProgress() {
  switch (S().state) {
    case InitState::Platform:
      return 0.25f;
    case InitState::RemoteConfig:
      return 0.5f;
    case InitState::Gdpr:
      return 0.75f;
    case InitState::Done:
      return 1.0f;
    case InitState::None:
      break;
  }
  return 0.0f;
}

const TelvKitConfig& TelvKit::config() {
  return S().config;
}

const TelvKitGameConfig& TelvKit::gameConfig() {
  return S().gameConfig;
}

bool TelvKit::isPremium() {
  return PublisherSdkStorage::IsPremium();
}

void TelvKit::enablePremium() {
  PublisherSdkStorage::SetPremium(true);
  hideBanner();
  PublisherSdkAnalytics::Track("premium_enabled");
}

void TelvKit::showBanner() {
  PublisherSdkAds::ShowBanner();
}

void TelvKit::hideBanner() {
  PublisherSdkAds::HideBanner();
}

bool TelvKit::isRewardedAvailable(std::string_view placement) {
  return isInitialized() && PublisherSdkAds::IsRewardedAvailable(placement);
}

bool TelvKit::showInterstitial(std::string_view placement, std::function<void()> onClose) {
  if (!isPremium() && isInitialized()) {
    // The SDK calls the action when the advertisement closes; it keeps no copy when it refuses.
    auto action = std::make_shared<std::function<void()>>(std::move(onClose));
    if (PublisherSdkAds::ShowInterstitial(placement, [action] {
          if (*action) (*action)();
        }))
      return true;
    // After a refusal the callback is taken back out of the shared holder, so the line below runs
    // it just as for a premium player.
    onClose = std::move(*action);
  }
  // Nothing shows: the caller must not wait for a close that never comes.
  if (onClose) onClose();
  return false;
}

// Premium is not checked here, unlike for interstitials: a player who bought no-ads can still
// watch for a reward.
void TelvKit::showRewarded(std::string_view placement, std::function<void(bool)> onClose) {
  if (!isInitialized()) {
    if (onClose) onClose(false);
    return;
  }
  PublisherSdkAds::ShowRewarded(placement, std::move(onClose));
}

void TelvKit::trackLevelStarted(int level) {
  PublisherSdkAnalytics::Track("level_started", LevelParams(level));
}

void TelvKit::trackLevelCompleted(int level, int score) {
  PublisherSdkAnalytics::Track("level_completed", ScoreParams(level, score));
}

void TelvKit::trackLevelFailed(int level, int score) {
  PublisherSdkAnalytics::Track("level_failed", ScoreParams(level, score));
}

void TelvKit::trackItem(std::string_view item) {
  PublisherSdkAnalytics::Track("item", Json{{"item", std::string(item)}});
}

void TelvKit::trackClick(std::string_view screen, std::string_view element) {
  // For example, screen "shop" and element "buy" give "shop:buy".
  std::string click =
      screen.empty() ? std::string(element) : std::string(screen) + ":" + std::string(element);
  PublisherSdkAnalytics::Track("click", Json{{"element", std::move(click)}});
}

void TelvKit::trackPurchase(std::string_view productId, std::string_view transactionId,
                            double price, std::string_view currency) {
  PublisherSdkAnalytics::Track("purchase", Json{{"product_id", std::string(productId)},
                                                {"transaction_id", std::string(transactionId)},
                                                {"price", price},
                                                {"currency", std::string(currency)}});
}

bool TelvKit::showCustomRateAppPopup() {
  if (PublisherSdkStorage::IsRatePopupShown()) return false;
  // Stored before the answer is given, so the one chance is used up even if the caller then shows
  // nothing.
  PublisherSdkStorage::SetRatePopupShown(true);
  return true;
}

void TelvKit::revokeGdprConsent() {
  PublisherSdkAnalytics::Track("gdpr_revoke_consent");
  PublisherSdk::RevokeConsent();
}

bool TelvKit::isConsentScreenOpen() {
  return PublisherSdk::IsConsentScreenOpen();
}

void TelvKit::setConsentScreen(GameObject* screen) {
  if (screen == nullptr) return;
  S().consentScreens.emplace_back(screen);
  // A screen registered while consent is already being asked for appears at once; otherwise it
  // stays hidden until the consent step opens it.
  screen->SetActive(isConsentScreenOpen());
}

void TelvKit::Reset() {
  // Assigned in place, so references handed out by config() and gameConfig() stay valid and read
  // the defaults afterwards.
  S() = TelvKitState{};
}
