#include "ui/RepeatButton.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/PointerDispatcher.h"

namespace {

class RepeatButtonTest : public test::EngineTest {};

TEST_F(RepeatButtonTest, RepeatsWhileHeldInUnscaledTime) {
  eng::RectTransform* rect = uitest::MakeBox(uitest::MakeCanvas(), "Plus", {500, 500});
  auto* button = rect->GetGameObject()->AddComponent<eng::RepeatButton>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  eng::Time::timeScale = 0;  // the debug panel pauses the game

  eng::PointerDispatcher::Down(0, {500, 500});
  EXPECT_EQ(clicks, 1);  // at once
  StepSeconds(0.45);
  EXPECT_EQ(clicks, 1);  // the first repeat waits 0.5 s
  StepSeconds(0.1);
  EXPECT_EQ(clicks, 2);
  StepSeconds(0.3);  // then every 0.1 s
  EXPECT_EQ(clicks, 5);
  eng::PointerDispatcher::Up(0, {500, 500});  // the release clicks nothing
  StepSeconds(1);
  EXPECT_EQ(clicks, 5);
  EXPECT_FALSE(button->IsHeld());
}

}  // namespace
