/*
 * Follows a rewarded button between waiting for an advertisement and offering one. The fixture
 * starts the publisher services, builds the button with its children and counts the reward and
 * failure callbacks. Each test then calls Setup, lets time pass until the advertisement has
 * loaded, and clicks, rechecks or hides the button. The timings rest on a 3 s load and a check
 * every half second, so 3.6 s after Setup the button is expected to be ready.
 */
#include "monetization/WatchAdButton.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui/ButtonTimer.h"
#include "core/ui/YoYoButton.h"
#include "engine/GameObject.h"
#include "monetization/TelvKit.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkAds.h"
#include "support/EngineTest.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using eng::GameObject;
using eng::PublisherSdkAds;

constexpr const char* kUpgrade = "ad_rewarded_upgrade";

// A rewarded button with a countdown, a pulse and watch and wait objects, over publisher
// services that are up at once and load an advertisement 3 s later.
class WatchAdButtonTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::PublisherSdkSettings settings;
    settings.startup.platform_seconds = 0;
    settings.startup.mediation_seconds = 0;
    settings.remote_config.delay_seconds = 0;
    settings.ads.load_seconds = 3;
    settings.ads.show_seconds = 1;
    eng::PublisherSdk::SetSettings(settings);
    TelvKit::init(TelvKitConfig{});
    // Start-up still needs some frames even with zero delays; the limit of 60 keeps a failed start
    // from looping forever.
    for (int i = 0; i < 60 && !TelvKit::isInitialized(); ++i)
      StepFrames(1);
    ASSERT_TRUE(TelvKit::isInitialized());

    GameObject* object = GameObject::Create("WatchAd");
    button = object->AddComponent<eng::Button>();
    GameObject* timerObject = GameObject::Create("Timer", object->GetTransform());
    countdown = GameObject::Create("Label", timerObject->GetTransform())->AddComponent<eng::Text>();
    timerObject->AddComponent<ButtonTimer>();
    pulse = GameObject::Create("Pulse", object->GetTransform())->AddComponent<YoYoButton>();
    watch = GameObject::Create("Watch", object->GetTransform());
    wait = GameObject::Create("Wait", object->GetTransform());
    // Only the watch and wait objects are assigned by hand; the button, the timer and the pulse
    // are left for the component to find.
    ad = object->AddComponent<WatchAdButton>();
    ad->_watchAd = watch;
    ad->_waitForAd = wait;
  }

  // Setup returns true only when it takes effect, so this helper suits the first call on a button.
  // The 10 is the countdown in seconds.
  void SetUpButton(const char* placement) {
    ASSERT_TRUE(ad->Setup(
        placement, [this] { ++rewards; }, [this] { ++failures; }, 10));
  }

  // All four signs have to agree. Waiting and Available are not opposites: a button that switched
  // only some of its parts fails both.
  bool Waiting() const {
    return wait->ActiveSelf() && !watch->ActiveSelf() && !button->Interactable() && !pulse->playing;
  }
  bool Available() const {
    return watch->ActiveSelf() && !wait->ActiveSelf() && button->Interactable() && pulse->playing;
  }

  eng::Button* button = nullptr;
  eng::Text* countdown = nullptr;
  YoYoButton* pulse = nullptr;
  GameObject* watch = nullptr;
  GameObject* wait = nullptr;
  WatchAdButton* ad = nullptr;
  int rewards = 0;
  int failures = 0;
};

TEST_F(WatchAdButtonTest, CountsDownWhileWaitingAndFreezesOnceAnAdvertisementIsThere) {
  SetUpButton(kUpgrade);
  EXPECT_TRUE(Waiting());
  StepSeconds(1.1);
  // With 10 - 1.1 = 8.9 s left the label reads 8, the whole seconds below the remainder.
  EXPECT_EQ(countdown->GetText(), "8");
  EXPECT_TRUE(Waiting());
  // The advertisement loads at 3 s; the next half-second check finds it.
  StepSeconds(2.5);
  // 1.1 + 2.5 = 3.6 s have passed, and a check every half second finds a 3 s load by 3.5 s at the
  // latest.
  EXPECT_TRUE(Available());
  // Stopped by the first check after the load, between 2.5 and 3.5 s in.
  const std::string frozen = countdown->GetText();
  EXPECT_TRUE(frozen == "6" || frozen == "7") << frozen;
  StepSeconds(3);
  EXPECT_EQ(countdown->GetText(), frozen);
  // A recheck while available starts no countdown.
  ad->Recheck(10);
  StepSeconds(1);
  EXPECT_EQ(countdown->GetText(), frozen);
  EXPECT_TRUE(Available());
}

TEST_F(WatchAdButtonTest, AnEmptyPlacementIsNeverAvailable) {
  SetUpButton("");
  // 15 s outlasts both the 3 s load and the 10 s countdown, so neither can still be pending when
  // the state is read.
  StepSeconds(15);
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(countdown->GetText(), "");
  button->Click();
  EXPECT_TRUE(PublisherSdkAds::Showing().empty());
}

TEST_F(WatchAdButtonTest, ASecondSetupChangesNothing) {
  SetUpButton(kUpgrade);
  // The refused call brings other callbacks and another placement; the first ones must stay in
  // force.
  EXPECT_FALSE(ad->Setup(
      "ad_rewarded_boss_reward", [] {}, [] {}, 1));
  EXPECT_EQ(ad->_adId, kUpgrade);
  StepSeconds(3.6);
  button->Click();
  EXPECT_EQ(PublisherSdkAds::Showing(), kUpgrade);
  // Ends the advertisement by hand instead of waiting for its 1 s; the argument says whether the
  // reward was earned.
  PublisherSdkAds::FinishShowing(true);
  EXPECT_EQ(rewards, 1) << "the first success action";
}

TEST_F(WatchAdButtonTest, TwoTapsWatchOneAdvertisementForOneReward) {
  SetUpButton(kUpgrade);
  StepSeconds(3.6);
  ASSERT_TRUE(Available());
  button->Click();
  EXPECT_FALSE(button->Interactable()) << "busy until the advertisement answers";
  // A recheck normally refreshes the button, but while an advertisement is showing it must not
  // make it clickable again.
  ad->Recheck(10);
  EXPECT_FALSE(button->Interactable());
  // A tap that still reaches the button, and the same click made again, change nothing.
  ad->GetComponent<eng::Button>()->OnClick().Invoke();
  // Nothing finishes the advertisement by hand here: it runs out after 1 s, and 1.1 s covers that.
  StepSeconds(1.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(PublisherSdkAds::Showing().empty());
}

TEST_F(WatchAdButtonTest, AfterTheRewardItShowsThatTheNextAdvertisementIsNotThereYet) {
  SetUpButton(kUpgrade);
  StepSeconds(3.6);
  button->Click();
  PublisherSdkAds::FinishShowing(true);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Waiting());
  // The owner's recheck brings it back once the next one has loaded.
  ad->Recheck(10);
  // The next load starts when the last advertisement closes: 3 s for it plus at most 0.5 s until
  // the check that finds it.
  StepSeconds(3.5);
  EXPECT_TRUE(Available());
}

TEST_F(WatchAdButtonTest, AnAdvertisementWithoutTheRewardRunsTheFailureAndWaitsAgain) {
  SetUpButton(kUpgrade);
  StepSeconds(3.6);
  button->Click();
  PublisherSdkAds::FinishShowing(false);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 1);
  // The next advertisement loads 3 s after the close; meanwhile a new 10 s countdown runs.
  EXPECT_TRUE(Waiting());
  // Unlike after a reward, no recheck is needed here: the failure restarts the countdown and the
  // checks by itself.
  StepSeconds(1.1);
  EXPECT_EQ(countdown->GetText(), "8");
  StepSeconds(2.5);
  EXPECT_TRUE(Available());
}

TEST_F(WatchAdButtonTest, HideShrinksTheButtonAway) {
  SetUpButton(kUpgrade);
  StepSeconds(3.6);
  // The click is blocked at once, while the scale needs the next 0.3 s to reach zero.
  ad->Hide();
  EXPECT_FALSE(button->Interactable());
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(ad->GetTransform()->LocalScale().x, 0);
  const std::string frozen = countdown->GetText();
  StepSeconds(2);
  EXPECT_EQ(countdown->GetText(), frozen);
}

}  // namespace
