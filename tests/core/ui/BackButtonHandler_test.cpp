/*
 * Drives the back key through a shared stack of actions, where an active screen with a BackButton
 * has an entry and the newest is on top. A press goes to the top entry only. An entry that clicks
 * a button is used up by the click, while one with wired calls, or with no button at all, stays
 * until its component is disabled.
 */
#include "core/ui/BackButtonHandler.h"

#include <gtest/gtest.h>

#include "core/ui/BackButton.h"
#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "input/Keys.h"
#include "support/EngineTest.h"
#include "ui/Button.h"

namespace {

using eng::GameObject;

class BackButtonHandlerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Back")->AddComponent<BackButtonHandler>();
  }

  void PressBack() {
    eng::Keys::Press(eng::Key::Escape);
    StepFrames(1);
  }

  // A screen whose back key clicks its button; the button counts clicks.
  BackButton* ScreenWithButton(int& clicks) {
    GameObject* screen = GameObject::Create("Screen");
    // The screen stays inactive until buttonToCall is set, so the component is first enabled with
    // its button in place.
    screen->SetActive(false);
    eng::Button* button =
        GameObject::Create("Close", screen->GetTransform())->AddComponent<eng::Button>();
    // The counter is captured by reference, so it must outlive every press that can reach this
    // button.
    button->OnClick().AddListener([&clicks] { ++clicks; });
    BackButton* back = screen->AddComponent<BackButton>();
    back->buttonToCall = button;
    screen->SetActive(true);
    return back;
  }
};

TEST_F(BackButtonHandlerTest, AnEmptyStackIgnoresTheKey) {
  PressBack();
  EXPECT_TRUE(BackButtonHandler::actions.empty());
}

TEST_F(BackButtonHandlerTest, TheTopScreenClicksItsButtonThenTheNextPressGoesBelow) {
  int lowerClicks = 0;
  int upperClicks = 0;
  ScreenWithButton(lowerClicks);
  BackButton* upper = ScreenWithButton(upperClicks);
  ASSERT_EQ(BackButtonHandler::actions.size(), 2u);

  PressBack();
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  // The click used up the entry although the screen is still open, so the next press reaches the
  // screen below.
  EXPECT_TRUE(upper->IsActiveAndEnabled());
  PressBack();
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(BackButtonHandlerTest, AButtonThatCannotBeWorkedKeepsTheEntryForTheNextPress) {
  for (const bool inactive : {true, false}) {
    int clicks = 0;
    BackButton* back = ScreenWithButton(clicks);
    eng::Button* button = back->buttonToCall.Get();
    if (inactive) {
      button->GetGameObject()->SetActive(false);
    } else {
      button->SetInteractable(false);
    }
    PressBack();
    EXPECT_EQ(clicks, 0);
    // The stack holds the address of the component's own action, so this proves that the failed
    // press left that same entry on top.
    EXPECT_EQ(BackButtonHandler::actions.back(), &back->action);
    // Both states are restored whichever one was changed, so the kept entry can now click.
    button->GetGameObject()->SetActive(true);
    button->SetInteractable(true);
    PressBack();
    EXPECT_EQ(clicks, 1);
    back->GetGameObject()->SetActive(false);
    EXPECT_TRUE(BackButtonHandler::actions.empty());
  }
}

TEST_F(BackButtonHandlerTest, WithoutAButtonTheKeyIsSwallowedWhileTheScreenIsOnTop) {
  int clicks = 0;
  ScreenWithButton(clicks);
  // This one has no button and is enabled last, so it sits above the screen and takes both
  // presses.
  BackButton* blocker = GameObject::Create("Blocker")->AddComponent<BackButton>();
  PressBack();
  PressBack();
  EXPECT_EQ(clicks, 0);
  blocker->SetEnabled(false);
  PressBack();
  EXPECT_EQ(clicks, 1);
}

TEST_F(BackButtonHandlerTest, SceneWiredActionsRunOnEveryPressUntilDisabled) {
  GameObject* panelObject = GameObject::Create("Panel");
  UIPanel* panel = panelObject->AddComponent<UIPanel>();
  panelObject->SetActive(false);
  GameObject* screen = GameObject::Create("Screen");
  screen->SetActive(false);
  BackButton* back = screen->AddComponent<BackButton>();
  back->action.AddWiredCall(eng::WiredCall{panelObject, "UIPanel", "Show", {}, false});
  screen->SetActive(true);

  // Hiding the panel between presses makes the second run visible; a used-up entry would leave it
  // hidden.
  for (int press = 0; press < 2; ++press) {
    PressBack();
    EXPECT_TRUE(panelObject->ActiveSelf());
    panel->Hide();
  }
  EXPECT_EQ(back->action.ListenerCount(), 0u);
  screen->SetActive(false);
  PressBack();
  EXPECT_FALSE(panelObject->ActiveSelf());
}

}  // namespace
