/*
 * Exercises the registry that finds panels, headers, the shop and the purchase spinner under one
 * root and opens or closes screens by id. Each test builds its children first and adds the
 * controller last. Showing a screen can carry a next step, which runs when that screen closes, so
 * screens form a chain; several tests make sure the chain moves on even if a screen is missing or
 * closes at once.
 */
#include "core/ui/UIController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "meta/UIGemShop.h"
#include "monetization/Purchaser.h"
#include "monetization/PurchasesLoadingController.h"
#include "support/EngineTest.h"
#include "ui/Canvas.h"

namespace {

using eng::GameObject;

// Counts the calls, because the active state alone cannot tell a second Show from none.
class CountingPanel : public UIPanel {
  ENG_OBJECT(CountingPanel, UIPanel)

 public:
  int shows = 0;
  void Show() override {
    ++shows;
    UIPanel::Show();
  }
};

// A second panel class, needed to ask for a registered id with the wrong type.
class OtherPanel : public UIPanel {
  ENG_OBJECT(OtherPanel, UIPanel)
};

// A popup that finds nothing to offer and closes while it is being shown.
class EmptyPanel : public UIPanel {
  ENG_OBJECT(EmptyPanel, UIPanel)

 public:
  void Show() override {
    UIPanel::Show();
    // The panel is inactive again before Show returns, so a close callback set only after that
    // would never run.
    Hide();
  }
};

class UIControllerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("UI");
  }

  // The id is written here, before the controller exists, and the panel then gets its starting
  // state; inactive panels have to be found too.
  template <class T = CountingPanel>
  T* AddPanel(UI id, bool active, const std::string& name) {
    GameObject* object = GameObject::Create(name, root->GetTransform());
    T* panel = object->AddComponent<T>();
    panel->type = id;
    object->SetActive(active);
    return panel;
  }

  // Tests that need panels add them before this call, so that the new controller finds them under
  // root.
  UIController* Controller() { return root->AddComponent<UIController>(); }

  GameObject* root = nullptr;
};

TEST_F(UIControllerTest, ShowAlwaysRunsTheShowAndTryToShowOnlyForAnInactivePanel) {
  CountingPanel* pause = AddPanel(UI::Pause, false, "Pause");
  UIController* ui = Controller();
  EXPECT_EQ(The::UI.Get(), ui);

  ui->TryToShow(UI::Pause);
  EXPECT_EQ(pause->shows, 1);
  EXPECT_TRUE(pause->GetGameObject()->ActiveSelf());
  // The panel is already active, so TryToShow leaves it alone, whereas Show below runs it a second
  // time.
  ui->TryToShow(UI::Pause);
  EXPECT_EQ(pause->shows, 1);
  ui->Show(UI::Pause);
  EXPECT_EQ(pause->shows, 2);
  ui->Hide(UI::Pause);
  EXPECT_FALSE(pause->GetGameObject()->ActiveSelf());
}

TEST_F(UIControllerTest, HideRunsTheCloseCallbackOnceAndBeforeDeactivating) {
  CountingPanel* rate = AddPanel(UI::RateUs, true, "Rate");
  CountingPanel* completed = AddPanel(UI::LevelCompleted, false, "Completed");
  UIController* ui = Controller();
  int calls = 0;
  // The callback opens another screen from inside Hide, while its own panel is still active; the
  // panel is switched off only afterwards.
  rate->onClose = [&] {
    ++calls;
    EXPECT_TRUE(rate->GetGameObject()->ActiveSelf());
    ui->Show(UI::LevelCompleted);
  };
  ui->Hide(UI::RateUs);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(completed->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(rate->GetGameObject()->ActiveSelf());
  // The first Hide used up the callback, so hiding again must not run it twice.
  rate->Hide();
  EXPECT_EQ(calls, 1);
}

TEST_F(UIControllerTest, AMissingScreenLogsAndAChainRunsItsNextStepAtOnce) {
  UIController* ui = Controller();
  // The unary plus turns each lambda into a plain function pointer. Without it the four would have
  // different types and the list could not be deduced.
  for (auto call : {+[](UIController& c) { c.Show(UI::Pause); },
                    +[](UIController& c) { c.TryToShow(UI::Pause); },
                    +[](UIController& c) { c.Hide(UI::Pause); },
                    +[](UIController& c) { EXPECT_EQ(c.ShowAndReturn(UI::Pause), nullptr); }}) {
    // Cleared each round, so the message of one call cannot pass for that of the next.
    log.Clear();
    call(*ui);
    EXPECT_TRUE(log.Contains("Missing UI Pause", eng::LogLevel::Error));
  }
  int next = 0;
  // No panel exists whose closing could run the step, so it runs at once and the null result does
  // not stall the chain.
  EXPECT_EQ(ui->ShowAndReturn(UI::Pause, [&] { ++next; }), nullptr);
  EXPECT_EQ(next, 1);
}

TEST_F(UIControllerTest, APanelThatHidesItselfWhileShownStillLeadsTheChainOn) {
  AddPanel<EmptyPanel>(UI::SkinUnlocked, false, "Skin");
  UIController* ui = Controller();
  int next = 0;
  UIPanel* skin = ui->ShowAndReturn(UI::SkinUnlocked, [&] { ++next; });
  ASSERT_NE(skin, nullptr);
  EXPECT_FALSE(skin->GetGameObject()->ActiveSelf());
  // Exactly one run: the panel closed during its own Show, and the step must be neither lost nor
  // repeated.
  EXPECT_EQ(next, 1);
  // A callback left behind would run the step again at the next Hide.
  EXPECT_FALSE(skin->onClose);
}

TEST_F(UIControllerTest, ShowAndReturnWithANextStepRunsItWhenThePanelCloses) {
  CountingPanel* chest = AddPanel(UI::ChestRoom, false, "Chest");
  UIController* ui = Controller();
  int next = 0;
  EXPECT_EQ(ui->ShowAndReturn(UI::ChestRoom, [&] { ++next; }), chest);
  EXPECT_EQ(chest->shows, 1);
  // The panel is still open, so the step has to wait for Hide.
  EXPECT_EQ(next, 0);
  chest->Hide();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(ui->ShowAndReturn<CountingPanel>(UI::ChestRoom), chest);
}

TEST_F(UIControllerTest, GetPanelFindsInactivePanelsOfTheRightClassOnly) {
  CountingPanel* gameplay = AddPanel(UI::Gameplay, false, "Gameplay");
  AddPanel<OtherPanel>(UI::Settings, true, "Settings");
  UIController* ui = Controller();
  EXPECT_EQ(ui->GetPanel<CountingPanel>(UI::Gameplay), gameplay);
  // A lookup must not open the panel.
  EXPECT_EQ(gameplay->shows, 0);
  // A wrong class gives null just as an unregistered id does, and neither logs an error, unlike
  // Show or Hide on a missing screen.
  EXPECT_EQ(ui->GetPanel<CountingPanel>(UI::Settings), nullptr);
  EXPECT_NE(ui->GetPanel<OtherPanel>(UI::Settings), nullptr);
  EXPECT_EQ(ui->GetPanel<CountingPanel>(UI::Inventory), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(UIControllerTest, ADuplicateIdIsRefusedWithAnErrorAndTheFirstStays) {
  CountingPanel* first = AddPanel(UI::Pause, false, "PauseA");
  AddPanel(UI::Pause, false, "PauseB");
  CountingPanel* exit = AddPanel(UI::Exit, false, "Exit");
  GameObject* bar = GameObject::Create("Bar", root->GetTransform());
  UIHeader* header = bar->AddComponent<UIHeader>();
  GameObject* bar2 = GameObject::Create("Bar2", root->GetTransform());
  // Neither header is given an id, and both register as Currency, so the second collides with the
  // first.
  bar2->AddComponent<UIHeader>();
  UIController* ui = Controller();
  EXPECT_TRUE(log.Contains("Duplicate UI Pause", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Duplicate header Currency", eng::LogLevel::Error));
  EXPECT_EQ(ui->GetPanel<CountingPanel>(UI::Pause), first);
  // Exit was added after the duplicate, so finding it shows that a refused panel does not end the
  // registration of the rest.
  EXPECT_EQ(ui->GetPanel<CountingPanel>(UI::Exit), exit);
  EXPECT_EQ(ui->GetHeader(Headers::Currency), header);
}

TEST_F(UIControllerTest, OnBackShowsTheQuitPanel) {
  CountingPanel* quit = AddPanel(UI::QuitGame, false, "Quit");
  Controller()->OnBack();
  EXPECT_EQ(quit->shows, 1);
}

TEST_F(UIControllerTest, AMissingHeaderIsLoggedAndNull) {
  // Unlike a failed GetPanel, a failed header lookup is logged as an error.
  EXPECT_EQ(Controller()->GetHeader(Headers::Currency), nullptr);
  EXPECT_TRUE(log.Contains("Missing header Currency", eng::LogLevel::Error));
}

TEST_F(UIControllerTest, FindsTheShopAndTheSpinnerAndShowsTheSpinnerWhilePurchasing) {
  GameObject* top = GameObject::Create("TopCanvas", root->GetTransform());
  GameObject* shop = GameObject::Create("Shop", top->GetTransform());
  shop->SetActive(false);
  UIGemShop* gemShop = shop->AddComponent<UIGemShop>();
  GameObject* spinnerObject = GameObject::Create("UI_Purchase_Spinner", root->GetTransform());
  spinnerObject->SetActive(false);
  auto* spinner = spinnerObject->AddComponent<PurchasesLoadingController>();
  // With the root inactive, topCanvas can be set before the controller is first enabled and looks
  // for the shop.
  root->SetActive(false);
  UIController* ui = root->AddComponent<UIController>();
  ui->topCanvas = top->AddComponent<eng::Canvas>();
  root->SetActive(true);
  EXPECT_EQ(The::Shop.Get(), gemShop);
  EXPECT_EQ(ui->spinner.Get(), spinner);

  Purchaser::OnPurchaseProcessingStarted.Raise();
  EXPECT_TRUE(spinnerObject->ActiveSelf());
  // Root has two children, TopCanvas at 0 and the spinner at 1, so 1 is the last place.
  EXPECT_EQ(spinnerObject->GetTransform()->GetSiblingIndex(), 1) << "above the other screens";
  // The spinner has to go away also when the event carries false.
  Purchaser::OnPurchaseProcessingEnded.Raise(false);
  EXPECT_FALSE(spinnerObject->ActiveSelf());
  // Disabled, the registry leaves the spinner alone.
  ui->SetEnabled(false);
  Purchaser::OnPurchaseProcessingStarted.Raise();
  EXPECT_FALSE(spinnerObject->ActiveSelf());
}

TEST_F(UIControllerTest, WithoutASpinnerPurchaseEventsAreIgnored) {
  UIController* ui = Controller();
  EXPECT_EQ(ui->spinner.Get(), nullptr);
  // Called directly, with a null spinner; the test passes if both calls simply return.
  ui->PurchaseStarted();
  ui->PurchaseEnded(true);
}

}  // namespace
