/*
 * Drives the simulated advertisements frame by frame and checks when and how often their callbacks
 * run. StartWith stores the settings, starts the ads and steps until the placements have loaded. A
 * show then holds the screen until its time is up or FinishShowing ends it, and the callback
 * reports the result. The state is shared by the whole process, so a test that starts the ads
 * twice has to call Reset in between.
 */
#include "services/PublisherSdkAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "services/PublisherSdk.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

constexpr const char* kBoss = "ad_rewarded_boss_reward";
constexpr const char* kUpgrade = "ad_rewarded_upgrade";
constexpr const char* kNext = "ad_interstitial_next_level";

class PublisherSdkAdsTest : public test::EngineTest {
 protected:
  // 60 frames per second: loads take 6 frames, shows 12.
  void StartWith(PublisherSdkAdSettings ads) {
    // These two durations replace whatever the caller passed, so the frame counts in the tests
    // hold for any other settings.
    ads.load_seconds = 0.1f;
    ads.show_seconds = 0.2f;
    PublisherSdkSettings settings;
    settings.ads = std::move(ads);
    PublisherSdk::SetSettings(std::move(settings));
    PublisherSdkAds::Start();
    StepFrames(6);
  }

  // Every answer a show gave.
  std::vector<bool> answers;
  // The callback holds a pointer to the fixture, so it can be used while the test is running but
  // not after it.
  std::function<void(bool)> Record() {
    return [this](bool earned) { answers.push_back(earned); };
  }
};

TEST_F(PublisherSdkAdsTest, NothingShowsBeforeStartAndTheCallbackAnswersFalseAtOnce) {
  EXPECT_FALSE(PublisherSdkAds::IsRewardedAvailable(kBoss));
  EXPECT_FALSE(PublisherSdkAds::ShowRewarded(kBoss, Record()));
  EXPECT_EQ(answers, std::vector<bool>{false});
  // A null callback is accepted, and the refusal is then seen in the return value alone.
  EXPECT_FALSE(PublisherSdkAds::ShowInterstitial(kNext, nullptr));
}

TEST_F(PublisherSdkAdsTest, RewardedOutcomesAnswerExactlyOnce) {
  struct Case {
    const char* reward;
    int framesOnScreen;
    bool earned;
  };
  // An advertisement that fails answers after one frame instead of staying up for 12.
  for (const Case& c :
       {Case{"earned", 12, true}, Case{"skipped", 12, false}, Case{"failed", 1, false}}) {
    SCOPED_TRACE(c.reward);
    answers.clear();
    PublisherSdkAdSettings ads;
    ads.reward = c.reward;
    StartWith(ads);
    ASSERT_TRUE(PublisherSdkAds::IsRewardedAvailable(kBoss));
    ASSERT_TRUE(PublisherSdkAds::ShowRewarded(kBoss, Record()));
    EXPECT_EQ(PublisherSdkAds::Showing(), kBoss);
    EXPECT_FALSE(PublisherSdkAds::IsRewardedAvailable(kUpgrade)) << "one ad on screen at a time";
    // Stopping one frame short and then stepping one more pins the answer to its exact frame. For
    // "failed" this first step is zero frames.
    StepFrames(c.framesOnScreen - 1);
    EXPECT_TRUE(answers.empty());
    StepFrames(1);
    EXPECT_EQ(answers, std::vector<bool>{c.earned});
    // A second of extra frames would bring out a repeated answer, and leaves time for the 6-frame
    // load of the next advertisement.
    StepFrames(60);
    EXPECT_EQ(answers.size(), 1u);
    // The placement loads its next advertisement.
    EXPECT_TRUE(PublisherSdkAds::IsRewardedAvailable(kBoss));
    // Clears the running ads so that the next case starts with its own reward setting.
    PublisherSdkAds::Reset();
  }
}

TEST_F(PublisherSdkAdsTest, ASecondShowWhileOneIsOnScreenIsRefusedAndTheFirstGoesOn) {
  StartWith({});
  std::vector<bool> second;
  ASSERT_TRUE(PublisherSdkAds::ShowRewarded(kBoss, Record()));
  EXPECT_FALSE(PublisherSdkAds::ShowRewarded(kBoss, [&](bool e) { second.push_back(e); }));
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("refused", LogLevel::Warning));
  // Ends the first advertisement early as earned. The second call finds nothing on screen and
  // returns false.
  EXPECT_TRUE(PublisherSdkAds::FinishShowing(true));
  EXPECT_FALSE(PublisherSdkAds::FinishShowing(true));
  // Runs past the 12 frames the advertisement would have lasted, to show that its timer does not
  // answer again.
  StepFrames(30);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(PublisherSdkAdsTest, PlacementSettingsOverrideTheGeneralOnes) {
  PublisherSdkAdSettings ads;
  // The first placement is made unavailable, and the second gets an outcome of its own.
  ads.placements.push_back({kBoss, false, ""});
  ads.placements.push_back({kUpgrade, true, "skipped"});
  StartWith(ads);
  EXPECT_FALSE(PublisherSdkAds::IsRewardedAvailable(kBoss));
  EXPECT_FALSE(PublisherSdkAds::IsRewardedAvailable(""));
  ASSERT_TRUE(PublisherSdkAds::ShowRewarded(kUpgrade, Record()));
  StepFrames(12);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PublisherSdkAdsTest, InterstitialsKeepTheirIntervalAndCloseOnce) {
  PublisherSdkAdSettings ads;
  ads.interstitial_interval_seconds = 1;
  StartWith(ads);
  int closed = 0;
  ASSERT_TRUE(PublisherSdkAds::ShowInterstitial(kNext, [&] { ++closed; }));
  StepFrames(12);
  EXPECT_EQ(closed, 1);
  StepFrames(30);
  // Only 42 frames after the first show began and 30 after it closed, so the interval of 60 frames
  // refuses this one. Thirty more frames satisfy it by either measure.
  EXPECT_FALSE(PublisherSdkAds::ShowInterstitial(kNext, [&] { ++closed; }));
  StepFrames(30);
  EXPECT_TRUE(PublisherSdkAds::ShowInterstitial(kNext, [&] { ++closed; }));
  PublisherSdkAds::FinishShowing(true);
  StepFrames(30);
  // The two come from the first and third shows. A refused interstitial does not run its callback,
  // unlike a refused rewarded show, which answers false.
  EXPECT_EQ(closed, 2);
}

TEST_F(PublisherSdkAdsTest, TheBannerShowsOnceRequestedAndMediationIsUp) {
  // The request made before the start is remembered, and the banner appears once the ads are up
  // without being asked for again.
  PublisherSdkAds::ShowBanner();
  EXPECT_TRUE(PublisherSdkAds::IsBannerRequested());
  EXPECT_FALSE(PublisherSdkAds::IsBannerShowing());
  StartWith({});
  EXPECT_TRUE(PublisherSdkAds::IsBannerShowing());
  PublisherSdkAds::HideBanner();
  EXPECT_FALSE(PublisherSdkAds::IsBannerShowing());
}

}  // namespace
}  // namespace eng
