/*
 * Exercises the TelvKit facade against the SDK's simulated services: start-up, premium, ads, game
 * settings, analytics and consent. Init() sets the service settings and then starts TelvKit, and
 * UntilDone() steps frames until the start-up has passed Platform, RemoteConfig and Gdpr. NewRun()
 * restarts on the same data folder, which is how the tests tell stored state, such as premium,
 * cached settings or a given consent, from state held in memory. Ad callbacks are counted, because
 * each call must be answered exactly once.
 */
#include "monetization/TelvKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/SceneManager.h"
#include "monetization/TelvKitBehaviour.h"
#include "monetization/TelvKitGdprScreen.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkAds.h"
#include "services/PublisherSdkAnalytics.h"
#include "services/PublisherSdkSettings.h"
#include "services/PublisherSdkStorage.h"
#include "support/EngineTest.h"

namespace {

using eng::Json;
using eng::PublisherSdk;
using eng::PublisherSdkAds;
using eng::PublisherSdkAnalytics;
using eng::PublisherSdkSettings;
using eng::PublisherSdkStorage;
using State = TelvKit::InitState;

const char* const kRewarded = "ad_rewarded_boss_reward";
const char* const kInterstitial = "ad_interstitial_next_level";

class TelvKitTest : public test::EngineTest {
 protected:
  // Quick answers, so a test reaches Done in a few frames.
  static PublisherSdkSettings Fast() {
    PublisherSdkSettings s;
    s.startup.platform_seconds = 0.1f;
    s.startup.mediation_seconds = 0.1f;
    s.remote_config.delay_seconds = 0.1f;
    s.ads.load_seconds = 0;
    s.ads.show_seconds = 1;
    // Without a minimum interval, an interstitial can be shown as soon as the start-up is done.
    s.ads.interstitial_interval_seconds = 0;
    return s;
  }

  // A new process on the same data folder: what the SDK stored is all that is left.
  void NewRun(const PublisherSdkSettings& settings) {
    Restart(FixtureContent());
    // The settings are applied after the restart so that they belong to the new run. Init() is
    // left to the caller, which lets a test look at the state before the start-up.
    PublisherSdk::SetSettings(settings);
  }

  void Init(const PublisherSdkSettings& settings) {
    // The settings come first because init() starts the services that read them.
    PublisherSdk::SetSettings(settings);
    TelvKitConfig config;
    config.appKey = "testkey";
    TelvKit::init(config);
  }

  // Steps until the start-up is done, at most 10 seconds.
  void UntilDone() {
    for (int i = 0; i < 600 && !TelvKit::isInitialized(); ++i)
      StepFrames(1);
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run and may report failures that follow from this one.
    ASSERT_TRUE(TelvKit::isInitialized());
  }
};

TEST_F(TelvKitTest, StartUpMovesForwardThroughEveryStateWithItsProgress) {
  EXPECT_EQ(TelvKit::initState(), State::None);
  EXPECT_EQ(TelvKit::initializedProgress(), 0.0f);
  EXPECT_FALSE(TelvKit::isInitialized());

  // As on the phone: before the first scene, which then loads and is replaced.
  Init(Fast());
  ASSERT_TRUE(eng::SceneManager::LoadScene(0));
  // Records changes rather than frames: a state that lasts many frames is one entry, and a step
  // backwards would add an extra one and fail the comparison after the loop.
  std::vector<State> seen{TelvKit::initState()};
  for (int i = 0; i < 120; ++i) {
    // Replaces the scene while the start-up is still running: five frames are about 0.08 s at 60
    // per second, less than the 0.1 s set for the platform alone.
    if (i == 5) {
      ASSERT_TRUE(eng::SceneManager::LoadScene(1));
    }
    StepFrames(1);
    if (TelvKit::initState() != seen.back()) seen.push_back(TelvKit::initState());
    // Indexed by the numeric value of the state, from None at 0 to Done at 4, so a new or
    // reordered InitState needs a matching change here.
    const float progress[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_EQ(TelvKit::initializedProgress(), progress[static_cast<int>(TelvKit::initState())]);
    EXPECT_EQ(TelvKit::isInitialized(), TelvKit::initState() == State::Done);
  }
  EXPECT_EQ(seen,
            (std::vector<State>{State::Platform, State::RemoteConfig, State::Gdpr, State::Done}));
  EXPECT_EQ(TelvKit::initializedProgress(), 1.0f);

  // The start-up object survives scene loads.
  const eng::GameObject* runner = eng::GameObject::Find(TelvKitBehaviour::kObjectName);
  ASSERT_NE(runner, nullptr);
  EXPECT_NE(runner->GetComponent<TelvKitBehaviour>(), nullptr);
}

TEST_F(TelvKitTest, ASecondInitOnlyLogsAndKeepsTheFirstConfig) {
  Init(Fast());
  TelvKitConfig second;
  second.appKey = "otherky";
  // Repeated once during the start-up and once after it, since neither moment may replace the
  // config or move the state back.
  TelvKit::init(second);
  EXPECT_TRUE(log.Contains("TelvKit init was started earlier.", eng::LogLevel::Warning));
  EXPECT_EQ(TelvKit::config().appKey, "testkey");
  EXPECT_EQ(TelvKit::initState(), State::Platform);
  UntilDone();
  TelvKit::init(second);
  EXPECT_EQ(TelvKit::config().appKey, "testkey");
  EXPECT_EQ(TelvKit::initState(), State::Done);
  // Counts by name over all objects, because Find() returns a single match and would not reveal a
  // second runner.
  int runners = 0;
  for (const eng::GameObject* g : eng::GameObject::AllObjects())
    runners += g->Name() == TelvKitBehaviour::kObjectName ? 1 : 0;
  EXPECT_EQ(runners, 1);
}

TEST_F(TelvKitTest, PremiumIsStoredHidesTheBannerAndStopsInterstitials) {
  Init(Fast());
  UntilDone();
  EXPECT_FALSE(TelvKit::isPremium());
  EXPECT_TRUE(PublisherSdkAds::IsBannerShowing());
  TelvKit::enablePremium();
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_FALSE(PublisherSdkAds::IsBannerShowing());
  EXPECT_EQ(PublisherSdkAnalytics::Events("premium_enabled").size(), 1u);

  NewRun(Fast());
  // Checked before Init(), so premium must come from storage and not from the start-up.
  EXPECT_TRUE(TelvKit::isPremium());
  Init(Fast());
  UntilDone();
  EXPECT_FALSE(PublisherSdkAds::IsBannerRequested());
  int closed = 0;
  // The close action still runs when premium refuses the ad, so a caller can continue its flow
  // from the action alone. The last call shows that the action may be left out.
  EXPECT_FALSE(TelvKit::showInterstitial(kInterstitial, [&] { ++closed; }));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(PublisherSdkAds::Showing(), "");
  EXPECT_FALSE(TelvKit::showInterstitial(kInterstitial));
}

TEST_F(TelvKitTest, InterstitialCloseActionRunsOnceWhetherOrNotOneShows) {
  int closed = 0;
  // Before the services are up nothing shows, and the caller is not left waiting.
  EXPECT_FALSE(TelvKit::showInterstitial(kInterstitial, [&] { ++closed; }));
  EXPECT_EQ(closed, 1);
  Init(Fast());
  UntilDone();
  EXPECT_TRUE(TelvKit::showInterstitial(kInterstitial, [&] { ++closed; }));
  EXPECT_EQ(PublisherSdkAds::Showing(), kInterstitial);
  // Still 1 from the refused call: once an ad is on screen, the action waits for it to close. The
  // three seconds stepped next outlast the one-second show and bring the count to 2.
  EXPECT_EQ(closed, 1);
  StepSeconds(3);
  EXPECT_EQ(closed, 2);
}

TEST_F(TelvKitTest, GameConfigLayersBuiltInCachedAndFetchedValues) {
  const TelvKitGameConfig builtIn;
  // Keeps a reference from before the start-up. The address comparison further down requires later
  // values to be written into the same object, so callers in a run may hold on to it.
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  EXPECT_EQ(eng::ToJson(config), eng::ToJson(builtIn));

  // A partial copy: the keys it lacks keep the built-in values; a wrong-typed one is ignored.
  PublisherSdkSettings first = Fast();
  first.remote_config.game_settings =
      Json{{"interstitial_min_level", 7}, {"rate_popup_level", "many"}, {"no_such_key", 1}};
  Init(first);
  // The first run has no cached copy, so the served 7 cannot appear before the fetch is answered.
  EXPECT_EQ(config.interstitial_min_level, builtIn.interstitial_min_level);
  UntilDone();
  EXPECT_EQ(&TelvKit::gameConfig(), &config);
  EXPECT_EQ(config.interstitial_min_level, 7);
  EXPECT_EQ(config.rate_popup_level, builtIn.rate_popup_level);
  EXPECT_EQ(config.player_health, builtIn.player_health);

  struct Case {
    const char* name;
    const char* outcome;
    Json served;
    int minLevelAtInit;  // the cached copy of the run before
    int minLevelAfter;
    int rateLevelAfter;
  };
  // A fetched copy replaces the cached one as a whole. In the third row the cached 7 is absent
  // from the new answer, so interstitial_min_level returns to its built-in value while
  // rate_popup_level becomes 4.
  const Case cases[] = {
      {"failed fetch keeps the cached copy", "failure", Json(), 7, 7, builtIn.rate_popup_level},
      {"hung fetch keeps the cached copy", "hang", Json(), 7, 7, builtIn.rate_popup_level},
      {"a fetched copy replaces the cached one", "success", Json{{"rate_popup_level", 4}}, 7,
       builtIn.interstitial_min_level, 4},
      {"an answer without game_settings keeps the cached copy", "success", Json(), 7, 7,
       builtIn.rate_popup_level},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the copy left by the case before. The run with `first` then caches the 7 anew, and the
    // run with `next` starts from it.
    PublisherSdkStorage::SetRemoteConfig("", Json());
    NewRun(Fast());
    Init(first);
    UntilDone();
    PublisherSdkSettings next = Fast();
    next.remote_config.outcome = c.outcome;
    // Ends the hung fetch after one second, well inside the ten seconds UntilDone() allows.
    next.remote_config.timeout_seconds = 1;
    next.remote_config.game_settings = c.served;
    NewRun(next);
    const TelvKitGameConfig& now = TelvKit::gameConfig();
    // The cached copy is not applied until Init(), so the built-in value is still visible here and
    // the cached 7 directly afterwards.
    EXPECT_EQ(now.interstitial_min_level, builtIn.interstitial_min_level);
    Init(next);
    EXPECT_EQ(now.interstitial_min_level, c.minLevelAtInit);
    UntilDone();
    EXPECT_EQ(now.interstitial_min_level, c.minLevelAfter);
    EXPECT_EQ(now.rate_popup_level, c.rateLevelAfter);
  }
}

TEST_F(TelvKitTest, RewardedCallbackRunsExactlyOnce) {
  std::vector<bool> answers;
  const auto record = [&](bool earned) { answers.push_back(earned); };

  // Before the start-up the request is refused at once with false, so the caller is not left
  // waiting.
  TelvKit::showRewarded(kRewarded, record);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(TelvKit::isRewardedAvailable(kRewarded));

  struct Case {
    const char* reward;
    bool earned;
  };
  for (const Case c : {Case{"earned", true}, Case{"skipped", false}, Case{"failed", false}}) {
    SCOPED_TRACE(c.reward);
    NewRun(Fast());
    PublisherSdkSettings settings = Fast();
    settings.ads.reward = c.reward;
    Init(settings);
    UntilDone();
    EXPECT_TRUE(TelvKit::isRewardedAvailable(kRewarded));
    answers.clear();
    TelvKit::showRewarded(kRewarded, record);
    // The answer must not arrive before the ad has ended, even though its outcome is already fixed
    // in the settings.
    EXPECT_TRUE(answers.empty());
    // A second show while one is on screen is refused at once, the first keeps showing.
    TelvKit::showRewarded(kRewarded, record);
    EXPECT_EQ(answers, std::vector<bool>{false});
    StepSeconds(5);
    // The first false belongs to the refused second request, and the other value answers the ad
    // that was showing: "earned" gives false, true. A repeated callback would make the list
    // longer.
    EXPECT_EQ(answers, (std::vector<bool>{false, c.earned}));
  }

  NewRun(Fast());
  PublisherSdkSettings none = Fast();
  // The start-up succeeds but no rewarded ad exists, so the answer is false without a frame being
  // stepped.
  none.ads.rewarded_available = false;
  Init(none);
  UntilDone();
  answers.clear();
  TelvKit::showRewarded(kRewarded, record);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(TelvKitTest, RatePopupOncePerInstallationAcrossRestarts) {
  EXPECT_TRUE(TelvKit::showCustomRateAppPopup());
  EXPECT_FALSE(TelvKit::showCustomRateAppPopup());
  NewRun(Fast());
  // Init() is not called in this run, so the refusal rests on what the first run stored.
  EXPECT_FALSE(TelvKit::showCustomRateAppPopup());
}

TEST_F(TelvKitTest, AnalyticsEventsCarryTheirArgumentsToTheLog) {
  TelvKit::trackClick("", "play");
  TelvKit::trackClick("settings", "sound");
  TelvKit::trackLevelStarted(3);
  TelvKit::trackLevelCompleted(3, 0);
  TelvKit::trackLevelFailed(4, 0);
  TelvKit::trackItem("awp");
  TelvKit::trackPurchase("harlow.sniper.gems1", "t-1", 4.99, "USD");
  TelvKit::revokeGdprConsent();

  // Listed in the order of the calls, since the log is compared by position. The two arguments of
  // trackClick are joined by a colon, as in settings:sound.
  std::vector<std::pair<std::string, Json>> expected = {
      {"click", Json{{"element", "play"}}},
      {"click", Json{{"element", "settings:sound"}}},
      {"level_started", Json{{"level", 3}}},
      {"level_completed", Json{{"level", 3}, {"score", 0}}},
      {"level_failed", Json{{"level", 4}, {"score", 0}}},
      {"item", Json{{"item", "awp"}}},
      {"purchase", Json{{"product_id", "harlow.sniper.gems1"},
                        {"transaction_id", "t-1"},
                        {"price", 4.99},
                        {"currency", "USD"}}},
      {"gdpr_revoke_consent", Json::object()},
  };
  // Reads the events back from the log file, so their names and arguments are checked after a
  // round trip through storage. The sizes are asserted before both lists are indexed together.
  const auto logged = PublisherSdkAnalytics::ReadLog(PublisherSdkAnalytics::LogFile());
  ASSERT_EQ(logged.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(logged[i].name, expected[i].first);
    EXPECT_EQ(logged[i].params, expected[i].second);
  }
  // Revoking does two things: it logs the event above and stores the refusal.
  EXPECT_EQ(PublisherSdkStorage::Consent(), eng::PublisherSdkConsent::Denied);
}

TEST_F(TelvKitTest, ConsentScreenObjectIsActiveExactlyWhileTheScreenIsOpen) {
  eng::GameObject* screen = eng::GameObject::Create("Consent");
  screen->AddComponent<TelvKitGdprScreen>();
  // Adding the component is enough to deactivate its object while no consent is being asked for.
  EXPECT_FALSE(screen->ActiveSelf());

  PublisherSdkSettings settings = Fast();
  settings.consent.required = true;
  // With this answer nobody responds for the player, so the start-up waits in Gdpr until the test
  // calls AnswerConsent().
  settings.consent.answer = "none";
  Init(settings);
  StepSeconds(2);
  EXPECT_EQ(TelvKit::initState(), State::Gdpr);
  EXPECT_TRUE(TelvKit::isConsentScreenOpen());
  EXPECT_TRUE(screen->ActiveSelf());

  ASSERT_TRUE(PublisherSdk::AnswerConsent(true));
  EXPECT_FALSE(screen->ActiveSelf());
  UntilDone();

  // Answered once, the screen does not come back in a later run.
  NewRun(settings);
  eng::GameObject* again = eng::GameObject::Create("Consent");
  again->AddComponent<TelvKitGdprScreen>();
  Init(settings);
  // The settings still require consent and still give no answer, so reaching Done proves that the
  // stored answer was used; otherwise the start-up would wait in Gdpr and UntilDone() would fail.
  UntilDone();
  EXPECT_FALSE(again->ActiveSelf());
}

}  // namespace
