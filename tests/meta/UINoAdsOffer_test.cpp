/*
 * Opens the no-ads offer with a close callback, then buys, fails to buy or declines, and checks
 * the premium state, the panel and the callback count. The purchase is answered only after some
 * frames, so the tests tap first and step afterwards.
 */
#include "meta/UINoAdsOffer.h"

#include <gtest/gtest.h>

#include "meta/MetaScreenFixture.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "monetization/TelvKit.h"
#include "ui/Text.h"

namespace {

class UINoAdsOfferTest : public test::MetaScreenFixture {
 protected:
  // Shown as the pre-level chain shows it, counting the chain's next steps.
  UINoAdsOffer* Offer() {
    auto* offer =
        static_cast<UINoAdsOffer*>(The::UI->ShowAndReturn(UI::NoAdsOffer, [this] { ++closes; }));
    EXPECT_NE(offer, nullptr);
    return offer;
  }
  // Has to be exactly 1 after a close: at 0 the chain would stall, at 2 its next step would run
  // twice.
  int closes = 0;
};

TEST_F(UINoAdsOfferTest, ShowingMarksTheOfferDisplayedAtTheStoresPrice) {
  UINoAdsOffer* offer = Offer();
  EXPECT_TRUE(Var::save->player.no_ads_offer_displayed);
  EXPECT_EQ(offer->price->GetText(), Purchaser::Instance()->GetPrice(Purchases::NO_ADS));
  // Without this, two empty prices would count as equal above.
  EXPECT_FALSE(offer->price->GetText().empty());
}

TEST_F(UINoAdsOfferTest, ABoughtOfferClosesOnceAndTheChainGoesOn) {
  UINoAdsOffer* offer = Offer();
  Touch(*offer, "Buy");
  // This second tap comes while the first purchase is still unanswered.
  Touch(*offer, "Buy");
  StepFrames(7);
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closes, 1);
}

TEST_F(UINoAdsOfferTest, AFailedPurchaseLeavesTheOfferOpenAndNoThanksClosesIt) {
  eng::AppStoreSettings cancelled = store;
  cancelled.purchase.outcome = "cancelled";
  SetStore(cancelled);
  UINoAdsOffer* offer = Offer();
  Touch(*offer, "Buy");
  StepFrames(7);
  EXPECT_FALSE(TelvKit::isPremium());
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  // A failed purchase must not lead the chain on; only the close below does.
  EXPECT_EQ(closes, 0);
  Touch(*offer, "NoThanks");
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closes, 1);
}

}  // namespace
