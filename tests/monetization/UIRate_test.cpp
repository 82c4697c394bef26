/*
 * Checks the two ways out of the rating panel: rating opens the store page and closes after a
 * delay, while putting it off closes at once and opens nothing. In both tests the callback given
 * to ShowAndReturn counts the closings, which must come to exactly one.
 */
#include "monetization/UIRate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/The.h"
#include "core/ui/UIController.h"
#include "engine/Time.h"
#include "monetization/PurchaseFixture.h"
#include "monetization/TelvKit.h"
#include "services/Device.h"
#include "ui/Button.h"

namespace {

class UIRateTest : public test::GameplaySceneFixture {};

TEST_F(UIRateTest, RatingOpensTheStorePageAndClosesThePanelHalfASecondLater) {
  UIRate* rate = The::UI->GetPanel<UIRate>(UI::RateUs);
  ASSERT_NE(rate, nullptr);
  // The game flow asks the publisher first; the panel only confirms the one-shot flag.
  ASSERT_TRUE(TelvKit::showCustomRateAppPopup());
  int closed = 0;
  The::UI->ShowAndReturn(UI::RateUs, [&] { ++closed; });
  EXPECT_TRUE(rate->GetGameObject()->ActiveSelf());
  // Showing the panel has used up the flag that was true above.
  EXPECT_FALSE(TelvKit::showCustomRateAppPopup());

  // The game is stopped behind the panel; the delay runs in interface time.
  eng::Time::timeScale = 0;
  rate->GetTransform()->Find("Rate")->GetComponent<eng::Button>()->Click();
  EXPECT_EQ(eng::Device::OpenedUrls(),
            std::vector<std::string>{"market://details?id=com.tallowmark.game"});
  // The two checks bracket the half second: 0.4 s is short of it, and 0.4 + 0.2 = 0.6 s is past
  // it.
  StepSeconds(0.4);
  EXPECT_TRUE(rate->GetGameObject()->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(rate->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(UIRateTest, LaterClosesThePanelAtOnce) {
  int closed = 0;
  The::UI->ShowAndReturn(UI::RateUs, [&] { ++closed; });
  UIRate* rate = The::UI->GetPanel<UIRate>(UI::RateUs);
  rate->GetTransform()->Find("Later")->GetComponent<eng::Button>()->Click();
  // No frame is stepped after the click, so the closing has to happen inside it.
  EXPECT_FALSE(rate->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(eng::Device::OpenedUrls().empty());
}

}  // namespace
