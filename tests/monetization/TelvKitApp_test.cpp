/*
 * Starts the services through TelvKitApp::init and checks the keys that reach TelvKit::config(),
 * the log and the banner. A first run without premium must show the banner; a second run,
 * restarted with premium stored, must not even request it. In both runs the quick settings are
 * applied before init.
 */
#include "monetization/TelvKitApp.h"

#include <gtest/gtest.h>

#include <string>

#include "monetization/TelvKit.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkAds.h"
#include "services/PublisherSdkSettings.h"
#include "services/PublisherSdkStorage.h"
#include "support/EngineTest.h"

namespace {

using eng::PublisherSdkAds;

class TelvKitAppTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    UseQuickSettings();
  }
  // Kept apart from SetUp so that the test can apply the same settings again after Restart.
  static void UseQuickSettings() {
    eng::PublisherSdkSettings settings;
    settings.ads.load_seconds = 0;
    eng::PublisherSdk::SetSettings(settings);
  }
};

TEST_F(TelvKitAppTest, StartsTheServicesWithTheBuildKeysAndShowsTheBannerUnlessPremium) {
  const TelvKitConfig defaults;
  EXPECT_EQ(defaults.appKey, "");
  EXPECT_EQ(defaults.attributionApiKey, TelvKitApp::AttributionApiKey());
  EXPECT_EQ(defaults.overrideSystemLanguage, TelvKitLanguage::English);

  TelvKitApp::init();
  EXPECT_EQ(TelvKit::config().appKey, TelvKitApp::AndroidAppKey());
  EXPECT_EQ(TelvKit::config().attributionApiKey, TelvKitApp::AttributionApiKey());
  // The request is made by the time init returns, but the banner can be expected on screen only
  // once the start-up has had time to finish.
  EXPECT_TRUE(PublisherSdkAds::IsBannerRequested());
  StepSeconds(3);
  ASSERT_TRUE(TelvKit::isInitialized());
  EXPECT_TRUE(PublisherSdkAds::IsBannerShowing());
  // The build's keys have the form the services accept, and no line carries them.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
  // Searches for the keys as substrings, so one embedded in a longer message is found too.
  for (const eng::LogLine& line : log.Lines()) {
    for (const std::string_view key :
         {TelvKitApp::AndroidAppKey(), TelvKitApp::AndroidAppSecret(),
          TelvKitApp::AttributionApiKey(), TelvKitApp::IosAppSecret(), TelvKitApp::IosPromoKey()})
      EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
  }

  // Premium is stored before the restart, so the new run finds it when init decides about the
  // banner.
  eng::PublisherSdkStorage::SetPremium(true);
  Restart(FixtureContent());
  UseQuickSettings();
  TelvKitApp::init();
  EXPECT_FALSE(PublisherSdkAds::IsBannerRequested());
  StepSeconds(3);
  EXPECT_FALSE(PublisherSdkAds::IsBannerShowing());
}

}  // namespace
