/*
 * Clicks buttons through simulated taps and direct calls, and checks which buttons count as
 * enabled. Taps go through the pointer dispatcher at canvas positions, so the button has to be
 * found there and be workable before its listeners run. The last test changes one small hierarchy
 * step by step and compares the live list of buttons with a fresh search of the objects. Its steps
 * build on each other, so their order is part of the test.
 */
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/CanvasGroup.h"
#include "ui/PointerDispatcher.h"
#include "ui/RepeatButton.h"

namespace {

class ButtonTest : public test::EngineTest {
 protected:
  // Puts a blocking group on the parent, not on the button, so the button is affected only by
  // inheritance. Being static, it can be called from the captureless lambdas in the case table.
  static void LockParent(eng::Button* b) {
    eng::GameObject* parent = b->GetTransform()->Parent()->GetGameObject();
    parent->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
  }
  // Press and release happen at one point with no frame between them.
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
  // The listener notes the receiver's count at the moment it runs. Had it run before the wired
  // calls, it would have noted 0.
  play->OnClick().AddListener([&] { seen.push_back(receiver->count); });

  Tap({562, 250});
  EXPECT_EQ(receiver->count, 1);
  EXPECT_EQ(receiver->total, 5);
  EXPECT_EQ(seen, std::vector<int>{1});  // the listener ran after the wired calls

  play->OnClick().RemoveAllListeners();  // run-time listeners only
  // The second tap raises the count to 2 through the wired calls alone, while seen keeps its
  // single entry.
  Tap({562, 250});
  EXPECT_EQ(receiver->count, 2);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(play->OnClick().HasWiredCalls());
}

TEST_F(ButtonTest, OnlyAButtonThatCanBeWorkedClicks) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because the changes capture nothing and get the button
    // as their argument.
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
    // Every case gets its own canvas and button, so a change made for one cannot reach the next.
    eng::Canvas* canvas = uitest::MakeCanvas();
    eng::RectTransform* panel = uitest::MakeBox(canvas, "Panel", {500, 500}, 400);
    auto* button =
        uitest::MakeElement(panel, "Button")->GetGameObject()->AddComponent<eng::Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    c.change(button);
    Tap({500, 500});
    // Click is called directly as well, to show that it obeys the same conditions as a tap. A
    // working button therefore counts 2 and a blocked one 0.
    button->Click();
    EXPECT_EQ(clicks, c.clicks ? 2 : 0) << c.what;
    eng::Destroy(canvas->GetGameObject());
    // The frame lets the destroyed canvas go before the next case puts a button at the same place.
    StepFrames(1);
  }
}

// The live list answers what a walk over every object answers, in the same order, through every
// way a button comes and goes.
TEST_F(ButtonTest, EnabledButtonsAreTheButtonsOnTheScreenInHierarchyOrder) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  eng::RectTransform* panel = uitest::MakeBox(canvas, "Panel", {500, 500}, 400);
  eng::RectTransform* other = uitest::MakeBox(canvas, "Other", {200, 200}, 100);
  const auto add = [](eng::Component* parent, const char* name) {
    return uitest::MakeElement(parent, name)->GetGameObject()->AddComponent<eng::Button>();
  };
  eng::Button* a = add(panel, "A");
  eng::Button* b = add(panel, "B");
  eng::Button* c = add(other, "C");
  auto* repeat =
      uitest::MakeElement(other, "Repeat")->GetGameObject()->AddComponent<eng::RepeatButton>();
  // Made last but on the same object as B, so it must be listed right after B. Listing by time of
  // creation would put it at the end.
  eng::Button* second = b->GetGameObject()->AddComponent<eng::Button>();
  const auto names = [] {
    std::vector<std::string> out;
    for (const eng::Button* button : eng::Button::EnabledButtons())
      out.push_back(button->GetGameObject()->Name());
    // Each look at the names also compares the list with a full search, pointer by pointer, which
    // tells the two buttons named B apart.
    EXPECT_EQ(eng::Button::EnabledButtons(), eng::GameObject::FindObjectsOfType<eng::Button>());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(), (Names{"A", "B", "B", "C", "Repeat"}));

  // Here the change is a std::function, since the steps capture the buttons and panels made above.
  struct Step {
    const char* what;
    std::function<void()> change;
    Names expected;
  };
  // Each step starts from what the one before left behind. Between them they show that a button is
  // listed only while it is enabled and its object and all parents are active, and that moving a
  // parent moves its buttons as a group.
  const Step steps[] = {
      {"a button disabled", [&] { a->SetEnabled(false); }, {"B", "B", "C", "Repeat"}},
      {"enabled again", [&] { a->SetEnabled(true); }, {"A", "B", "B", "C", "Repeat"}},
      {"a repeat button disabled", [&] { repeat->SetEnabled(false); }, {"A", "B", "B", "C"}},
      {"its object deactivated while disabled",
       [&] { repeat->GetGameObject()->SetActive(false); },
       {"A", "B", "B", "C"}},
      {"enabled while inactive", [&] { repeat->SetEnabled(true); }, {"A", "B", "B", "C"}},
      {"activated",
       [&] { repeat->GetGameObject()->SetActive(true); },
       {"A", "B", "B", "C", "Repeat"}},
      {"the panel above deactivated",
       [&] { panel->GetGameObject()->SetActive(false); },
       {"C", "Repeat"}},
      {"activated again",
       [&] { panel->GetGameObject()->SetActive(true); },
       {"A", "B", "B", "C", "Repeat"}},
      {"a second button on an object destroyed",
       [&] { eng::Destroy(second); },
       {"A", "B", "C", "Repeat"}},
      {"reparented to the front",
       [&] { c->GetTransform()->SetParent(panel->GetTransform()); },
       {"A", "B", "C", "Repeat"}},
      {"moved before its siblings",
       [&] { c->GetTransform()->SetAsFirstSibling(); },
       {"C", "A", "B", "Repeat"}},
      {"a panel moved to the front",
       [&] { other->GetTransform()->SetAsFirstSibling(); },
       {"Repeat", "C", "A", "B"}},
      {"kept over scene loads",
       [&] {
         // The object is taken out of its panel first, so only A is kept over scene loads and not
         // the panel with its other buttons. A is then listed last.
         a->GetTransform()->SetParent(nullptr);
         eng::SceneManager::DontDestroyOnLoad(a->GetGameObject());
       },
       {"Repeat", "C", "B", "A"}},
      {"its object destroyed", [&] { eng::Destroy(a->GetGameObject()); }, {"Repeat", "C", "B"}},
  };
  for (const Step& step : steps) {
    step.change();
    // Checked before any frame has passed, so a destroyed or disabled button has to leave the list
    // at once. The second check shows that the end of the frame changes nothing more.
    EXPECT_EQ(names(), step.expected) << step.what;
    StepFrames(1);
    EXPECT_EQ(names(), step.expected) << step.what << ", a frame later";
  }
}

}  // namespace
