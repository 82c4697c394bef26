#include "ui/Button.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/CanvasGroup.h"
#include "ui/PointerDispatcher.h"

namespace {

class ButtonTest : public test::EngineTest {
 protected:
  static void LockParent(eng::Button* b) {
    eng::GameObject* parent = b->GetTransform()->Parent()->GetGameObject();
    parent->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
  }
  void Tap(eng::Vector2 at) {
    eng::PointerDispatcher::Down(0, at);
    eng::PointerDispatcher::Up(0, at);
  }
};

TEST_F(ButtonTest, ATapRunsTheWiredCallsThenTheListeners) {
  const auto* t = eng::Resources::Load<eng::Template>("UI/Menu");
  ASSERT_NE(t, nullptr);
  eng::GameObject* menu = eng::Instantiate(*t);
  auto* receiver =
      menu->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<uitest::Receiver>();
  auto* play =
      menu->GetTransform()->Find("Panel/Play")->GetGameObject()->GetComponent<eng::Button>();
  ASSERT_TRUE(play->OnClick().HasWiredCalls());
  std::vector<int> seen;
  play->OnClick().AddListener([&] { seen.push_back(receiver->count); });

  Tap({562, 250});
  EXPECT_EQ(receiver->count, 1);
  EXPECT_EQ(receiver->total, 5);
  EXPECT_EQ(seen, std::vector<int>{1});  // the listener ran after the wired calls

  play->OnClick().RemoveAllListeners();  // run-time listeners only
  Tap({562, 250});
  EXPECT_EQ(receiver->count, 2);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(play->OnClick().HasWiredCalls());
}

TEST_F(ButtonTest, OnlyAButtonThatCanBeWorkedClicks) {
  struct Case {
    const char* what;
    void (*change)(eng::Button* button);
    bool clicks;
  };
  const Case cases[] = {
      {"as built", [](eng::Button*) {}, true},
      {"not interactable", [](eng::Button* b) { b->SetInteractable(false); }, false},
      {"disabled", [](eng::Button* b) { b->SetEnabled(false); }, false},
      {"under a non-interactable group", [](eng::Button* b) { LockParent(b); }, false},
      {"under a group that ignores a non-interactable one",
       [](eng::Button* b) {
         LockParent(b);
         b->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       true},
  };
  for (const Case& c : cases) {
    eng::Canvas* canvas = uitest::MakeCanvas();
    eng::RectTransform* panel = uitest::MakeBox(canvas, "Panel", {500, 500}, 400);
    auto* button =
        uitest::MakeElement(panel, "Button")->GetGameObject()->AddComponent<eng::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    c.change(button);
    Tap({500, 500});
    button->Click();
    EXPECT_EQ(clicks, c.clicks ? 2 : 0) << c.what;
    eng::Destroy(canvas->GetGameObject());
    StepFrames(1);
  }
}

}  // namespace
