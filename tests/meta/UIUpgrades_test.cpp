#include "meta/UIUpgrades.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Var.h"
#include "engine/Connection.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "meta/MetaScreenFixture.h"
#include "meta/UIGemShop.h"
#include "meta/UIUpgradeElement.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "services/PublisherSdkAds.h"

namespace {

using Gun::Type::AWP;
using U = Upgrade::Type;

class UIUpgradesTest : public test::MetaScreenFixture {
 protected:
  UIUpgrades* Screen() { return The::UI->GetPanel<UIUpgrades>(UI::Upgrades); }

  // One visit of the screen, as the level-completed screen opens it.
  UIUpgrades* Visit() {
    UIUpgrades* screen = Screen();
    screen->Hide();
    screen->Show();
    return screen;
  }

  std::vector<UIUpgradeElement*> Rows() {
    std::vector<UIUpgradeElement*> rows;
    for (const eng::Transform* child : Screen()->list->Children())
      rows.push_back(child->GetComponent<UIUpgradeElement>());
    return rows;
  }

  static int Level(const std::string& id) { return Var::save->arsenal.GetAttachmentLevel(id); }
  static void SetLevel(const std::string& id, int level) {
    Var::save->arsenal.UnlockAttachment(id);
    Var::save->arsenal.GetAttachment(id)->level = level;
  }
};

// The category order is taken in turn per visit; a category without a chosen gun falls back to
// the sniper one, and an order that cannot be read to "1,1".
class CategoryOrderTest
    : public UIUpgradesTest,
      public testing::WithParamInterface<std::pair<std::string, std::vector<Gun::Type>>> {
 protected:
  eng::Json Remote() const override { return {{"upgrades_category_order", GetParam().first}}; }
};

TEST_P(CategoryOrderTest, ShowsTheGunOfEachCategoryInTurn) {
  Unlock(Gun::Type::M4A1);
  std::vector<Gun::Type> shown;
  for (size_t visit = 0; visit < GetParam().second.size(); ++visit)
    shown.push_back(Visit()->ShownGun()->type);
  EXPECT_EQ(shown, GetParam().second);
  EXPECT_EQ(Var::save->cooldowns.upgrades_visit_for_config,
            static_cast<int>(GetParam().second.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CategoryOrderTest,
    testing::Values(
        std::make_pair(std::string("1,1"), std::vector<Gun::Type>{AWP, AWP, AWP}),
        std::make_pair(std::string("1,2"), std::vector<Gun::Type>{AWP, Gun::Type::M4A1, AWP}),
        // Nothing chosen among the explosive guns: the sniper gun, logged.
        std::make_pair(std::string("3,2"), std::vector<Gun::Type>{AWP, Gun::Type::M4A1, AWP}),
        std::make_pair(std::string(""), std::vector<Gun::Type>{AWP, AWP}),
        std::make_pair(std::string(","), std::vector<Gun::Type>{AWP, AWP})),
    test::CaseName<CategoryOrderTest::ParamType>);

// With the built-in order "1,3" the cash row alternates between damage and stability, and stays
// on stability once damage is at its last level; the advertisement rows keep the first two
// available kinds of "4,5,2" from their turn on.
TEST_F(UIUpgradesTest, TheRowsTurnThroughTheirOrdersFromVisitToVisit) {
  struct Case {
    int damageLevel;
    std::vector<U> buy;
    std::vector<U> ad;
  };
  const Case cases[] = {
      {0, {U::Damage}, {U::RealoadSpeed, U::FireRate}},
      {0, {U::Stability}, {U::FireRate, U::ZoomInSpeed}},
      {10, {U::Stability}, {U::ZoomInSpeed, U::RealoadSpeed}},
      {10, {U::Stability}, {U::RealoadSpeed, U::FireRate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buyable " << Var::save->cooldowns.upgrades_buyable);
    SetLevel("awp_basic_damage", c.damageLevel);
    UIUpgrades* screen = Visit();
    EXPECT_EQ(screen->usableBuy, c.buy);
    EXPECT_EQ(screen->usableAd, c.ad);
    const std::vector<UIUpgradeElement*> rows = Rows();
    ASSERT_EQ(rows.size(), c.buy.size() + c.ad.size());
    EXPECT_FALSE(rows[0]->IsForAd());
    EXPECT_EQ(rows[0]->GetUpgradeType(), c.buy[0]);
    EXPECT_TRUE(rows[1]->IsForAd());
  }
}

TEST_F(UIUpgradesTest, ACashRowBuysWithEnoughCashAndOpensTheShopWithout) {
  struct Case {
    int cash;
    bool bought;
    int cashAfter;
  };
  for (const Case& c : {Case{249, false, 249}, Case{250, true, 0}, Case{1000, true, 750}}) {
    SCOPED_TRACE(testing::Message() << c.cash << " cash");
    SetLevel("awp_basic_damage", 0);
    Var::save->cooldowns.upgrades_buyable = 0;
    Var::save->cash = c.cash;
    UIUpgrades* screen = Visit();
    UIUpgradeElement* row = Rows()[0];
    ASSERT_EQ(row->GetUpgradeType(), U::Damage);
    EXPECT_EQ(row->Price(), 250);
    EXPECT_EQ(row->currentText->GetText(),
              "DAMAGE <color=#E7CA4A>" +
                  std::to_string(screen->ShownGun()->GetUpgradeUIValue(U::Damage, 0)) + "</color>");
    Tap(*row, "Button");
    Tap(*row, "Button");
    EXPECT_EQ(Var::save->cash, c.cashAfter);
    EXPECT_EQ(Level("awp_basic_damage"), c.bought ? 1 : 0);
    EXPECT_EQ(row->IsUpgraded(), c.bought);
    EXPECT_EQ(The::Shop->GetGameObject()->ActiveSelf(), !c.bought);
    EXPECT_EQ(Screen()->notEnough->GetGameObject()->ActiveSelf(), !c.bought);
    StepSeconds(1.1);
    EXPECT_FALSE(Screen()->notEnough->GetGameObject()->ActiveSelf());
    if (c.bought) {
      EXPECT_EQ(SaveOnDisk().cash, c.cashAfter);
    } else {
      The::Shop->OnExit();
    }
  }
}

// However often the row is tapped, one advertisement pays one level.
TEST_F(UIUpgradesTest, ARewardedRowPaysOnceForADoubleTap) {
  WaitForAd(UIUpgradeElement::kPlacement);
  Visit();
  UIUpgradeElement* row = Rows()[1];
  ASSERT_TRUE(row->IsForAd());
  const std::string id = Var::GetAttachmentIdFromUpgrade(AWP, row->GetUpgradeType());
  const int before = Level(id);
  Tap(*row, "Button");
  Tap(*row, "Button");
  StepSeconds(2.1);
  EXPECT_EQ(Level(id), before + 1);
  EXPECT_TRUE(row->IsUpgraded());
  // The next advertisement loads; the upgraded row does not come back.
  StepSeconds(3);
  Tap(*row, "Button");
  StepSeconds(2.1);
  EXPECT_EQ(Level(id), before + 1);
  EXPECT_FALSE(row->button->GetGameObject()->ActiveSelf());
}

// The super upgrade takes the AWP's order "awp_improved_scope,awp_silencer,awp_basic_mag" from
// the visit's place, offering what is not owned at its buying price and an owned attachment at
// the price of its next level, and passing what is at its last level.
TEST_F(UIUpgradesTest, TheSuperUpgradeTurnsThroughTheGunsAttachmentOrder) {
  struct Case {
    int visits;
    int magLevel;
    bool scopeOwned;
    const char* offered;  // none: nothing to sell
    int price;
  };
  const Case cases[] = {
      {0, 0, false, "awp_improved_scope", 2500}, {1, 0, false, "awp_silencer", 10000},
      {2, 0, false, "awp_basic_mag", 1000},      {2, 1, false, "awp_basic_mag", 2500},
      {5, 3, false, "awp_improved_scope", 2500}, {0, 3, true, "awp_silencer", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "visit " << c.visits << ", magazine " << c.magLevel);
    SetLevel("awp_basic_mag", c.magLevel);
    if (c.scopeOwned) SetLevel("awp_improved_scope", 0);
    Var::save->cooldowns.upgrades_visits = c.visits;
    UIUpgrades* screen = Visit();
    ASSERT_TRUE(screen->SuperUpgrade().has_value());
    EXPECT_EQ(*screen->SuperUpgrade(), c.offered);
    EXPECT_EQ(screen->SuperPrice(), c.price);
    EXPECT_EQ(screen->superUpgradePrice->GetText(), std::to_string(c.price));
    EXPECT_TRUE(screen->superAvailable->ActiveSelf());
  }
  // Everything owned and the magazine at its last level: nothing to sell.
  SetLevel("awp_silencer", 0);
  EXPECT_FALSE(Visit()->SuperUpgrade().has_value());
  EXPECT_TRUE(Screen()->superUnavailable->ActiveSelf());
}

// A bought scope is fitted in place of the gun's zoom attachment, and bought once.
TEST_F(UIUpgradesTest, BuyingTheSuperUpgradeFitsItInPlaceOfTheSameStat) {
  Var::save->cooldowns.upgrades_visits = 0;
  Var::save->cash = 6000;
  UIUpgrades* screen = Visit();
  ASSERT_EQ(screen->SuperUpgrade(), "awp_improved_scope");
  EXPECT_EQ(screen->superUpgradeTitle->GetText(), "IMPROVED SCOPE ");
  EXPECT_EQ(screen->superUpgradeScope->ChildCount(), 1);
  const Gun* shown = screen->weaponSpot->GetChild(0)->GetComponent<Gun>();
  EXPECT_EQ(shown->scopeSpot->Find("AWP_ImprovedScope"), nullptr);
  Tap(*screen, "Super/Available/Buy");
  Tap(*screen, "Super/Available/Buy");
  EXPECT_EQ(Var::save->cash, 3500);
  EXPECT_EQ(Level("awp_improved_scope"), 0);
  const std::vector<std::string>& fitted = Var::save->arsenal.GetGunData(AWP)->attachments;
  EXPECT_EQ(std::count(fitted.begin(), fitted.end(), "awp_basic_zoom"), 0);
  EXPECT_EQ(fitted.back(), "awp_improved_scope");
  EXPECT_TRUE(screen->superUpgradeMark->ActiveSelf());
  // The gun on show wears it.
  StepFrames(1);
  EXPECT_NE(shown->scopeSpot->Find("AWP_ImprovedScope"), nullptr);
  EXPECT_EQ(SaveOnDisk().cash, 3500);
}

// The exit button comes after the remote delay in real time; leaving asks for the interstitial
// and reloads the scene through the fade.
TEST_F(UIUpgradesTest, TheExitComesAfterItsDelayAndLeavingReloadsTheScene) {
  WaitForAd(UIUpgradeElement::kPlacement);
  Var::save->level = 5;
  UIUpgrades* screen = Visit();
  eng::Time::timeScale = 0;
  StepSeconds(1.9);
  EXPECT_FALSE(screen->exit->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(screen->exit->ActiveSelf());
  int loads = 0;
  const eng::ScopedConnection loaded = eng::SceneManager::activeSceneChanged.Subscribe(
      [&loads](eng::Scene*, eng::Scene*) { ++loads; });
  Tap(*screen, "Exit");
  Tap(*screen, "Exit");
  EXPECT_EQ(eng::PublisherSdkAds::Showing(), UIUpgrades::kInterstitial);
  eng::Time::timeScale = 1;
  StepSeconds(3);
  EXPECT_EQ(loads, 1);
}

// A visit with no row and no super upgrade counts, saves and leaves at once.
TEST_F(UIUpgradesTest, AVisitWithNothingToOfferLeavesAtOnce) {
  for (const char* id : {"awp_basic_damage", "awp_basic_stability", "awp_basic_zoom",
                         "awp_basic_reload", "awp_basic_firerate"})
    SetLevel(id, 10);
  SetLevel("awp_basic_mag", 3);
  SetLevel("awp_improved_scope", 0);
  SetLevel("awp_silencer", 0);
  int loads = 0;
  const eng::ScopedConnection loaded = eng::SceneManager::activeSceneChanged.Subscribe(
      [&loads](eng::Scene*, eng::Scene*) { ++loads; });
  UIUpgrades* screen = Visit();
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(screen->SuperUpgrade().has_value());
  StepFrames(1);
  EXPECT_EQ(SaveOnDisk().cooldowns.upgrades_visits, 1);
  StepSeconds(3);
  EXPECT_EQ(loads, 1);
}

// What the price table in force sells for the AWP, with remote tables that it must not trust
// blindly.
class PriceTableTest : public UIUpgradesTest,
                       public testing::WithParamInterface<std::pair<std::string, std::string>> {
 protected:
  eng::Json Remote() const override { return {{"upgrades_prices", GetParam().first}}; }
};

TEST_P(PriceTableTest, SellsOnlyWhatHasAPrice) {
  Var::save->cooldowns.upgrades_visits = 1;  // the silencer's turn
  UIUpgrades* screen = Visit();
  const std::string expected = GetParam().second;
  const std::string got =
      (screen->usableBuy.empty() ? std::string("no cash row")
                                 : "damage " + std::to_string(Rows()[0]->Price())) +
      ", " + screen->SuperUpgrade().value_or("no super upgrade") + " " +
      std::to_string(screen->SuperUpgrade() ? screen->SuperPrice() : 0);
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(screen->usableAd.empty());
}

constexpr const char* kAwpOnlyMag =
    R"({"items": [{"gun": 1001, "upgrades": [{"type": 1, "prices": [70]}],
                   "purchases": [{"id": "awp_basic_mag", "level": 1, "price": 900}],
                   "upgrade_order": "awp_silencer, awp_basic_mag"}]})";
constexpr const char* kNegative =
    R"({"items": [{"gun": 1001, "upgrades": [{"type": 1, "prices": [-5]}], "purchases": [],
                   "upgrade_order": "awp_basic_mag"}]})";
constexpr const char* kOtherGun =
    R"({"items": [{"gun": 1002, "upgrades": [{"type": 1, "prices": [70]}], "purchases": [],
                   "upgrade_order": ""}]})";

INSTANTIATE_TEST_SUITE_P(
    Tables, PriceTableTest,
    testing::Values(
        // A text that cannot be read: the game's own prices.
        std::make_pair(std::string(""), std::string("damage 250, awp_silencer 10000")),
        // The silencer has no purchase entry: it is passed, not sold for nothing.
        std::make_pair(std::string(kAwpOnlyMag), std::string("damage 70, awp_basic_mag 900")),
        // A negative price spoils the text: the game's own table stays.
        std::make_pair(std::string(kNegative), std::string("damage 250, awp_silencer 10000")),
        // No entry for the gun: no cash row and no super upgrade, only advertisement rows.
        std::make_pair(std::string(kOtherGun), std::string("no cash row, no super upgrade 0"))),
    test::CaseName<PriceTableTest::ParamType>);

}  // namespace
