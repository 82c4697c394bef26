/*
 * Plays the first level to its lobby and checks the objectives window there: its mission text and
 * rows, how the start of the level hides it and how its close button fades it out. Both tests
 * begin with ToLobby, which starts the level, waits until the game is ready and stores the window
 * that the checks read. They then step time by small amounts, so a fade can be looked at halfway
 * and again when it is over.
 */
#include "player/objectives/UIObjectivesWindow.h"

#include <gtest/gtest.h>

#include "core/The.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "player/PlayScene.h"
#include "player/UIGameplay.h"
#include "player/objectives/UIGameplayObjectives.h"
#include "player/objectives/UIObjectiveElement.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace {

class UIObjectivesWindowTest : public test::PlayScene {
 protected:
  // The shipped first level up to its lobby.
  void ToLobby() {
    StartLevel();
    // The game may need some frames to get ready; the limit of ten keeps a level that never does
    // from looping for ever.
    for (int i = 0; i < 10 && !gameplay->IsGameReady(); ++i)
      StepFrames(1);
    window = The::UI->GetPanel<UIObjectivesWindow>(UI::Objectives);
    ASSERT_NE(window, nullptr);
  }

  UIObjectivesWindow* window = nullptr;
};

TEST_F(UIObjectivesWindowTest, TheLobbyShowsTheMissionAndTheStartFillsTheStrip) {
  ToLobby();
  ASSERT_TRUE(window->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(window->objText->GetText(), "MISSION 1");
  // The first level's five targets all wear the golden chain: one row, the others hidden.
  eng::Transform* rows = window->objectives.Get();
  // Child 1 is the filled row, so it takes at least three children for the loop below to check a
  // hidden one.
  ASSERT_GE(rows->ChildCount(), 3);
  const auto* row = rows->GetChild(1)->GetGameObject()->GetComponent<UIObjectiveElement>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row->objective->GetText(), "Kill the man with the golden chain");
  EXPECT_TRUE(row->numbers->ActiveSelf());
  EXPECT_EQ(row->amountText->GetText(), "x5");
  for (int k = 2; k < rows->ChildCount(); ++k)
    EXPECT_FALSE(rows->GetChild(k)->GetGameObject()->ActiveSelf()) << k;

  // A finger on the start target starts the level: the window fades away, the strip fills.
  auto* panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
  ASSERT_NE(panel, nullptr);
  Press(StartTargetOnScreen());
  StepSeconds(0.5);
  ASSERT_TRUE(gameplay->IsGameRunning());
  EXPECT_FALSE(window->GetGameObject()->ActiveInHierarchy());
  const UIGameplayObjectives* strip = panel->objectives.Get();
  ASSERT_NE(strip, nullptr);
  // Unlike the window's single x5 row, the strip keeps the five targets apart.
  EXPECT_EQ(strip->Rows(3).size(), 5u);
  EXPECT_EQ(strip->list->ChildCount(), 5);
  Lift();
}

TEST_F(UIObjectivesWindowTest, ClosingFadesTheWindowThenRunsItsCloseOnce) {
  ToLobby();
  int closed = 0;
  window->onClose = [&closed] { ++closed; };
  // Its close button, twice.
  eng::Button* close =
      window->GetTransform()->Find("Card/Close")->GetGameObject()->GetComponent<eng::Button>();
  ASSERT_NE(close, nullptr);
  close->Click();
  close->Click();
  // The fade is caught at 0.1 s, dimmed but still active, and must be over by 0.3 s in all.
  StepSeconds(0.1);
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
  EXPECT_LT(window->GetComponent<eng::CanvasGroup>()->Alpha(), 1);
  StepSeconds(0.2);
  EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closed, 1);
  // Shown again, it is whole.
  window->Show();
  EXPECT_EQ(window->GetComponent<eng::CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
}

}  // namespace
