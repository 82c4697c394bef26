/*
 * Answers the exit question both ways in one run: No hides the panel without requesting a quit, so
 * the panel is shown again before Yes, which requests the quit and logs it.
 */
#include "meta/UIExit.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "meta/MetaScreenFixture.h"

namespace {

class UIExitTest : public test::MetaScreenFixture {};

TEST_F(UIExitTest, NoClosesTheQuestionAndYesQuits) {
  auto* exit = The::UI->GetPanel<UIExit>(UI::Exit);
  The::UI->Show(UI::Exit);
  Touch(*exit, "No");
  EXPECT_FALSE(exit->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(eng::Application::QuitRequested());
  The::UI->Show(UI::Exit);
  Touch(*exit, "Yes");
  EXPECT_TRUE(eng::Application::QuitRequested());
  EXPECT_TRUE(log.Contains("The player quits the game", eng::LogLevel::Info));
}

}  // namespace
