/*
 * Drives the gem and cash shop of the gameplay scene through its opening modes, its closing and
 * its purchases. ShowItems takes the panels to offer, the amount the player is missing and a flag
 * that is true here where both panels open as the full shop. The checks then read the panels, the
 * pulsing pack, the currency counters and the flying icons, which change over stepped frames.
 * OnExit undoes what opening did, so several tests open and close the same shop repeatedly and
 * compare the state before and after.
 */
#include "meta/UIGemShop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/The.h"
#include "core/ui/FlyingCurrency.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "meta/GemPurchaseButton.h"
#include "monetization/PurchaseFixture.h"
#include "monetization/Purchases.h"
#include "monetization/PurchasesLoadingController.h"
#include "ui/Image.h"

namespace {

using eng::GameObject;
using Options = UIGemShop::ShopOptions;
using Types = UICurrencies::Types;

class UIGemShopTest : public test::GameplaySceneFixture {
 protected:
  // Looked up on each call, so a test that starts a new process gets the current shop and not a
  // pointer kept from before.
  UIGemShop* Shop() { return The::Shop.Get(); }

  // The packs are the children of the panel's first child, in hierarchy order, so index 0 is pack
  // 1. Pulsing uses the entries without a null check, so each child there must carry a
  // GemPurchaseButton.
  std::vector<GemPurchaseButton*> Buttons(GameObject* panel) {
    std::vector<GemPurchaseButton*> buttons;
    for (const eng::Transform* child : panel->GetTransform()->GetChild(0)->Children())
      buttons.push_back(child->GetComponent<GemPurchaseButton>());
    return buttons;
  }

  // The packs of the panel that pulse (1 to 4), once the pulse has had time to show.
  std::vector<int> Pulsing(GameObject* panel) {
    StepSeconds(0.2);
    std::vector<int> pulsing;
    int pack = 1;
    for (GemPurchaseButton* button : Buttons(panel)) {
      // A pack counts only when it is both lit and enlarged; the small margins keep rounding at
      // rest from passing as a pulse.
      if (button->lighten->GetColor().a > 0.01f && button->_bg->LocalScale().x > 1.0001f)
        pulsing.push_back(pack);
      ++pack;
    }
    return pulsing;
  }

  bool Shown(Types type) { return The::Currency->GetCurrency(type)->GetGameObject()->ActiveSelf(); }
};

TEST_F(UIGemShopTest, TheSceneHasTheShopOnTheTopCanvasWithFourPacksAPanel) {
  ASSERT_NE(Shop(), nullptr);
  EXPECT_TRUE(Shop()->GetTransform()->IsChildOf(*The::TopUI->GetTransform()));
  EXPECT_FALSE(Shop()->GetGameObject()->ActiveSelf());
  Shop()->ShowItems(Options::Both, 0, true);
  struct Case {
    GameObject* panel;
    std::vector<std::string> products;
    std::vector<std::string> amounts;
  };
  const Case cases[] = {
      {Shop()->gems.Get(),
       {Purchases::GEMS_1, Purchases::GEMS_2, Purchases::GEMS_3, Purchases::GEMS_4},
       {"+250", "+1K", "+2.75K", "+6K"}},
      {Shop()->cash.Get(),
       {Purchases::CASH_1, Purchases::CASH_2, Purchases::CASH_3, Purchases::CASH_4},
       {"+5K", "+20K", "+75K", "+200K"}},
  };
  for (const Case& c : cases) {
    const std::vector<GemPurchaseButton*> buttons = Buttons(c.panel);
    ASSERT_EQ(buttons.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_NE(buttons[i], nullptr);
      EXPECT_EQ(buttons[i]->configString, c.products[i]);
      EXPECT_EQ(buttons[i]->amountText->GetText(), c.amounts[i]);
      // The store is up: its price (the stand-in's default one).
      EXPECT_EQ(buttons[i]->priceText->GetText(), "$0.99");
    }
  }
}

// The suggested pack is the smallest whose amount is at least what is missing. Exactly 250 gems
// still picks pack 1, 300 needs pack 2 (1000), and 2751 is one above pack 3 (2750) and so picks
// pack 4. When even the largest pack falls short, as with 100000 gems, the last one pulses.
TEST_F(UIGemShopTest, TheFirstPackCoveringTheMissingAmountPulses) {
  struct Case {
    Options options;
    int missing;
    std::vector<int> gems;
    std::vector<int> cash;
  };
  const Case cases[] = {
      {Options::Gems, 0, {1}, {}},       {Options::Gems, 250, {1}, {}},
      {Options::Gems, 300, {2}, {}},     {Options::Gems, 2751, {4}, {}},
      {Options::Gems, 100000, {4}, {}},  {Options::Cash, 30000, {}, {3}},
      {Options::Cash, 1000000, {}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.options) << " " << c.missing);
    Shop()->ShowItems(c.options, c.missing, false);
    GameObject* panel = c.options == Options::Gems ? Shop()->gems.Get() : Shop()->cash.Get();
    EXPECT_EQ(Pulsing(panel), c.options == Options::Gems ? c.gems : c.cash);
    EXPECT_TRUE(Shop()->gems->ActiveSelf() == (c.options == Options::Gems));
    EXPECT_TRUE(Shop()->cash->ActiveSelf() == (c.options == Options::Cash));
    // Opened for one currency, the panel is closed by its own button and the shop's common exit
    // stays hidden; the full shop does the reverse.
    EXPECT_TRUE(panel->GetTransform()->Find("Close")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shop()->exit->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(c.options == Options::Gems ? Types::Gems : Types::Cash));
    Shop()->OnExit();
    EXPECT_TRUE(Pulsing(panel).empty()) << "closing stops the pulse";
  }
}

TEST_F(UIGemShopTest, NoPackPulsesWhenTheRemoteConfigurationSaysSo) {
  // The setting is put in place after the new process and before the store starts. Missing 300
  // gems would otherwise make pack 2 pulse, so an empty result comes from the setting.
  NewProcess();
  UseRemote(eng::Json{{"ui_show_suggested_purchases", 0}});
  StartStore();
  Shop()->ShowItems(Options::Gems, 300, false);
  EXPECT_TRUE(Pulsing(Shop()->gems.Get()).empty());
}

TEST_F(UIGemShopTest, TheFullShopCoversTheGameplayScreenUntilItCloses) {
  // The scene's gameplay screen, and its objectives window open over the lobby.
  GameObject* screen = The::UI->GetPanel<UIPanel>(UI::Gameplay)->GetGameObject();
  GameObject* objectives = The::UI->GetPanel<UIPanel>(UI::Objectives)->GetGameObject();
  The::UI->Show(UI::Objectives);
  ASSERT_TRUE(objectives->ActiveSelf());

  // Cash is activated before the shop opens, yet both counters are expected hidden after the
  // close: the earlier activation is not restored.
  The::Currency->ActivateCurrencies({Types::Cash});
  Shop()->ShowItems(Options::Both, 0, true);
  EXPECT_TRUE(Shop()->gems->ActiveSelf());
  EXPECT_TRUE(Shop()->cash->ActiveSelf());
  EXPECT_TRUE(Shop()->exit->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Shop()->gems->GetTransform()->Find("Close")->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shown(Types::Gems) && Shown(Types::Cash));
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_FALSE(objectives->ActiveSelf());
  // A missing amount of 0 makes pack 1 pulse when a single currency is opened, but the full shop
  // suggests nothing.
  EXPECT_TRUE(Pulsing(Shop()->gems.Get()).empty());
  EXPECT_TRUE(Pulsing(Shop()->cash.Get()).empty());

  Shop()->exit->Click();
  EXPECT_FALSE(Shop()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Shown(Types::Gems) || Shown(Types::Cash)) << "the counters hide again";
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_TRUE(objectives->ActiveSelf());
}

// Two rounds of opening and closing tell the cases apart: a "first" in the list would mean that
// actions add up, and a second "second" that the action survives its run.
TEST_F(UIGemShopTest, TheCloseActionRunsOnceAndALaterOneReplacesIt) {
  std::vector<std::string> ran;
  Shop()->SetOnHide([&] { ran.push_back("first"); });
  Shop()->SetOnHide([&] { ran.push_back("second"); });
  Shop()->ShowItems(Options::Cash, 0, false);
  Shop()->OnExit();
  Shop()->ShowItems(Options::Cash, 0, false);
  Shop()->OnExit();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(UIGemShopTest, WhileOpenTheSpinnerAndTheCurrencyBarDrawOverIt) {
  GameObject* spinner = The::UI->spinner->GetGameObject();
  GameObject* bar = The::Currency->GetGameObject();
  // Taken before the shop opens, because moving the bar to another parent and back could leave it
  // at a different place among its siblings, which changes the drawing order.
  const int barIndex = bar->GetTransform()->GetSiblingIndex();
  const int top = eng::ProjectSettings::NameToLayer("TopUI");
  Shop()->ShowItems(Options::Gems, 0, false);
  for (GameObject* overlay : {spinner, bar}) {
    EXPECT_EQ(overlay->GetTransform()->Parent(), Shop()->GetTransform()->Parent());
    EXPECT_EQ(overlay->Layer(), top);
  }
  Shop()->OnExit();
  for (GameObject* overlay : {spinner, bar}) {
    EXPECT_EQ(overlay->GetTransform()->Parent(), The::UI->GetTransform());
    EXPECT_EQ(overlay->Layer(), eng::ProjectSettings::NameToLayer("UI"));
  }
  EXPECT_EQ(bar->GetTransform()->GetSiblingIndex(), barIndex);
}

// The balance is credited as soon as the purchase completes, while the icons are still flying; the
// flock count returns to 0 only after they land.
TEST_F(UIGemShopTest, ABoughtPackFliesIntoTheBarAndAFailedOneFliesNothing) {
  Shop()->ShowItems(Options::Gems, 300, false);
  GemPurchaseButton* pack = Buttons(Shop()->gems.Get())[1];
  pack->GetComponent<eng::Button>()->Click();
  EXPECT_TRUE(The::UI->spinner->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Pulsing(Shop()->gems.Get()).empty()) << "a tap stops the pulse";
  StepFrames(7);
  EXPECT_FALSE(The::UI->spinner->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Var::save->gems, 1000);
  EXPECT_EQ(FlyingCurrency::activeFlocks, 1);
  // Icons appear over 1 s: pack 2 of the gems flies (35 x 2) / 4 = 17 of them.
  std::set<uint64_t> icons;
  // Instance ids go into a set because one icon is seen in many frames, and icons may come and go
  // during the count. The division drops the remainder: 70 / 4 gives 17.
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    for (const FlyingCurrency* icon : GameObject::FindObjectsOfType<FlyingCurrency>(true)) {
      EXPECT_EQ(icon->currency, Types::Gems);
      icons.insert(icon->InstanceId());
    }
  }
  EXPECT_EQ(icons.size(), 17u);
  StepSeconds(3);
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
  EXPECT_EQ(The::Currency->GetCurrency(Types::Gems)->value->GetText(), "1000");

  // Only the purchase outcome differs from the fixture's store settings, so the missing icons and
  // the unchanged cash follow from the cancelled purchase.
  eng::AppStoreSettings settings = store;
  settings.purchase.outcome = "cancelled";
  SetStore(settings);
  Shop()->ShowItems(Options::Cash, 0, false);
  Buttons(Shop()->cash.Get())[0]->Purchase();
  StepFrames(7);
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
  EXPECT_EQ(Var::save->cash, 0);
}

}  // namespace
