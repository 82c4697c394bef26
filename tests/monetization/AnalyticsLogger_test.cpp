/*
 * Checks that names are lower-cased before they are sent, and that a click joins screen and
 * element with a colon.
 */
#include "monetization/AnalyticsLogger.h"

#include <gtest/gtest.h>

#include "services/PublisherSdkAnalytics.h"
#include "support/EngineTest.h"

namespace {

using eng::PublisherSdkAnalytics;

class AnalyticsLoggerTest : public test::EngineTest {};

TEST_F(AnalyticsLoggerTest, NamesAreSentInLowerCase) {
  AnalyticsLogger::LogWeaponUnlock("AWP");
  AnalyticsLogger::LogClick(UI::NoAdsOffer, "buy");
  // The count is asserted first because the next line indexes the events.
  ASSERT_EQ(PublisherSdkAnalytics::Events("item").size(), 1u);
  EXPECT_EQ(PublisherSdkAnalytics::Events("item")[0].params["item"], "awp");
  ASSERT_EQ(PublisherSdkAnalytics::Events("click").size(), 1u);
  EXPECT_EQ(PublisherSdkAnalytics::Events("click")[0].params["element"], "noadsoffer:buy");
}

}  // namespace
