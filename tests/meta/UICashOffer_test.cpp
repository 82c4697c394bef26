#include "meta/UICashOffer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameEvents.h"
#include "core/Var.h"
#include "core/ui/UIMoveAnim.h"
#include "engine/Connection.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "meta/MetaScreenFixture.h"
#include "meta/UIUpgrades.h"
#include "services/PublisherSdk.h"
#include "ui/RectTransform.h"

namespace {

// The offer as a player meets it: on the upgrades screen of a visit past the first few, with
// its cooldown run out and an advertisement there.
class UICashOfferTest : public test::MetaScreenFixture {
 protected:
  UICashOffer* OpenWithOffer() {
    WaitForAd(UICashOffer::kPlacement);
    Var::save->cooldowns.upgrades_visits = 3;
    Var::save->cooldowns.upgrades_offer_cooldown = 0;
    UIUpgrades* screen = The::UI->GetPanel<UIUpgrades>(UI::Upgrades);
    screen->Show();
    UICashOffer* offer = screen->offer.Get();
    EXPECT_TRUE(offer->GetGameObject()->ActiveInHierarchy());
    return offer;
  }

  static float Fill(const UICashOffer& offer) { return offer.progress->GetFill(); }
};

// The countdown starts when the offer has come on screen and runs in real time: at half the game's
// speed the bar is half empty after 5 s and the offer leaves at 10 s.
TEST_F(UICashOfferTest, TheOfferCountsDownInRealTimeOnceOnScreenAndLeaves) {
  eng::Time::timeScale = 0.5f;
  UICashOffer* offer = OpenWithOffer();
  EXPECT_FALSE(offer->_play);
  EXPECT_EQ(offer->value->GetText(), "+350");
  StepSeconds(0.4);
  ASSERT_TRUE(offer->_play);
  EXPECT_FLOAT_EQ(offer->_totalTime, 10);
  EXPECT_NEAR(Fill(*offer), 1, 0.01);
  StepSeconds(4.95);
  EXPECT_NEAR(Fill(*offer), 0.5, 0.01);
  EXPECT_TRUE(offer->button->Interactable());
  StepSeconds(5.05);
  EXPECT_FALSE(offer->_play);
  EXPECT_FALSE(offer->button->Interactable());
  EXPECT_EQ(Fill(*offer), 0);
  StepSeconds(0.4);
  const UIMoveAnim* move = offer->GetComponent<UIMoveAnim>();
  EXPECT_EQ(offer->GetComponent<eng::RectTransform>()->AnchoredPosition(), move->moveFrom);
}

TEST_F(UICashOfferTest, APaidAdvertisementPaysOnceAndAFailedOneLeavesTheOfferCounting) {
  for (const bool pays : {false, true}) {
    SCOPED_TRACE(pays ? "paid" : "failed");
    NewProcess();
    StartScene();
    eng::PublisherSdkSettings settings = eng::PublisherSdk::Settings();
    settings.ads.reward = pays ? "earned" : "skipped";
    eng::PublisherSdk::SetSettings(settings);
    UICashOffer* offer = OpenWithOffer();
    StepSeconds(0.4);
    int watched = 0;
    const eng::ScopedConnection heard = GameEvents::onAdWatched.Subscribe([&] { ++watched; });
    Var::save->cash = 100;
    test::MetaScreenFixture::Tap(*offer, "Button");
    test::MetaScreenFixture::Tap(*offer, "Button");
    StepSeconds(2.1);
    EXPECT_EQ(Var::save->cash, pays ? 450 : 100);
    EXPECT_EQ(offer->_play, !pays);
    EXPECT_GE(watched, 1);
    // Once paid, the offer sells nothing more.
    test::MetaScreenFixture::Tap(*offer, "Button");
    StepSeconds(2.1);
    EXPECT_EQ(Var::save->cash, pays ? 450 : 100);
  }
}

// Opening the offer draws the next cooldown from the remote list (its built-in "2,3" when the
// list cannot be read), and the screen lowers it by one in the same visit.
class OfferCooldownTest
    : public UICashOfferTest,
      public testing::WithParamInterface<std::pair<std::string, std::set<int>>> {
 protected:
  eng::Json Remote() const override { return {{"upgrades_offer_cooldown_rng", GetParam().first}}; }
};

TEST_P(OfferCooldownTest, DrawsTheNextCooldownFromTheRemoteList) {
  std::set<int> drawn;
  for (int visit = 0; visit < 12; ++visit) {
    OpenWithOffer();
    drawn.insert(Var::save->cooldowns.upgrades_offer_cooldown + 1);
    // The next visit comes with the next scene.
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    StepFrames(2);
  }
  EXPECT_EQ(drawn, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Lists, OfferCooldownTest,
                         testing::Values(std::make_pair(std::string("2,3"), std::set<int>{2, 3}),
                                         std::make_pair(std::string("5"), std::set<int>{5}),
                                         std::make_pair(std::string(""), std::set<int>{2, 3}),
                                         std::make_pair(std::string("two,three"),
                                                        std::set<int>{2, 3})),
                         test::CaseName<OfferCooldownTest::ParamType>);

}  // namespace
