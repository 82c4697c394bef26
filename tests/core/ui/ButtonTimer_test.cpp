/*
 * Runs a ten-second watch frame by frame, recording each change of its label and counting its
 * periodic checks, then stops it and makes sure that neither goes on.
 */
#include "core/ui/ButtonTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/EngineTest.h"
#include "ui/Text.h"

namespace {

using eng::GameObject;

class ButtonTimerTest : public test::EngineTest {};

TEST_F(ButtonTimerTest, CountsDownWholeSecondsAndChecksEveryHalfSecondUntilStopped) {
  GameObject* object = GameObject::Create("Watch");
  eng::Text* text = GameObject::Create("Label", object->GetTransform())->AddComponent<eng::Text>();
  ButtonTimer* timer = object->AddComponent<ButtonTimer>();
  int checks = 0;
  timer->SetWatch(10, 0.5f, [&] { ++checks; });
  StepFrames(1);
  // Part seconds are dropped, so one frame into 10 seconds the label already reads 9.
  EXPECT_EQ(text->GetText(), "9");
  std::vector<std::string> shown{text->GetText()};
  for (int frame = 0; frame < 11 * 60; ++frame) {
    StepFrames(1);
    if (shown.back() != text->GetText()) shown.push_back(text->GetText());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0", ""}));
  // Checks go on after the label turns blank: 11 s / 0.5 s = 22, give or take one.
  EXPECT_NEAR(checks, 22, 1);
  timer->Stop();
  const int stopped = checks;
  text->SetText("kept");
  StepSeconds(2);
  EXPECT_EQ(checks, stopped);
  EXPECT_EQ(text->GetText(), "kept");
}

}  // namespace
