/*
 * Checks the strip of objective rows against a real tracker and real enemies. Targets have to be
 * made before InitData, which builds the rows from what the tracker knows at that time. After that
 * the tests only change the enemies, by killing or alarming them, and the rows follow without a
 * frame being stepped; only the blinking of the alert mark needs time. Rows turns a feature's rows
 * into a short string, so that a whole state can be compared at once.
 */
#include "player/objectives/UIGameplayObjectives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "world/ActorScene.h"
#include "world/Enemy.h"
#include "world/EnemyDesigner.h"
#include "world/ObjectivesTracker.h"

namespace {

// Features of the shipped distinct-accessory list: one counted on a single row, one with a row
// per target whose rows follow their enemies' alert state.
constexpr int kBeret = 2;
constexpr int kCase = 4;

class UIGameplayObjectivesTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
    tracker = eng::GameObject::Create("Gameplay")->AddComponent<ObjectivesTracker>();
    eng::GameObject* root = eng::GameObject::Create("Objectives");
    root->AddComponent<eng::RectTransform>();
    list =
        eng::GameObject::Create("List", root->GetTransform())->AddComponent<eng::RectTransform>();
    strip = root->AddComponent<UIGameplayObjectives>();
    // The strip is put together by hand, so its list and its row template have to be assigned
    // before InitData makes the first row.
    strip->list = list->GetTransform();
    strip->element = eng::AssetRef<eng::Template>("UI/HUD/ObjectiveElement");
  }

  // Each row of the feature as a player reads it: its count, "-" without one, "done" ticked.
  std::string Rows(int feature) const {
    std::string seen;
    for (const eng::Ref<UIGameplayObjectiveElement>& ref : strip->Rows(feature)) {
      const UIGameplayObjectiveElement* row = ref.Get();
      if (!seen.empty()) seen += " ";
      if (row == nullptr) {
        seen += "gone";
      } else if (row->IsCompleted()) {
        seen += "done";
      } else if (row->number->ActiveSelf()) {
        seen += row->amountText->GetText();
      } else {
        seen += "-";
      }
    }
    return seen;
  }

  ObjectivesTracker* tracker = nullptr;
  UIGameplayObjectives* strip = nullptr;
  eng::RectTransform* list = nullptr;
};

TEST_F(UIGameplayObjectivesTest, RowsTickOffAsEachTargetOfTwoFeaturesDies) {
  std::vector<Enemy*> berets = {Target(kBeret), Target(kBeret), Target(kBeret)};
  std::vector<Enemy*> cases = {Target(kCase), Target(kCase)};
  strip->InitData(*tracker);
  // Three berets share one counted row and the two cases get one each, which makes three rows for
  // five targets.
  ASSERT_EQ(list->GetTransform()->ChildCount(), 3);
  EXPECT_EQ(Rows(kBeret), "0/3");
  EXPECT_EQ(Rows(kCase), "- -");
  // The rows stack downward.
  const auto y = [this](int k) {
    return list->GetTransform()
        ->GetChild(k)
        ->GetComponent<eng::RectTransform>()
        ->AnchoredPosition()
        .y;
  };
  EXPECT_GT(y(0), y(1));
  EXPECT_GT(y(1), y(2));

  struct Kill {
    Enemy* enemy;
    const char* berets;
    const char* cases;
  };
  // The second courier dies first: the first row of the feature ticks all the same.
  const Kill kills[] = {{berets[1], "1/3", "- -"},
                        {cases[1], "1/3", "done -"},
                        {berets[0], "2/3", "done -"},
                        {cases[0], "2/3", "done done"},
                        {berets[2], "done", "done done"}};
  for (const Kill& kill : kills) {
    kill.enemy->SetDead(Actor::DeathCause::Body);
    EXPECT_EQ(Rows(kBeret), kill.berets);
    EXPECT_EQ(Rows(kCase), kill.cases);
  }
  // The tracker counts both features together and reports the win only after the fifth target is
  // dead.
  EXPECT_EQ(tracker->GetStatus(), ObjectivesTracker::Status::Win);
}

TEST_F(UIGameplayObjectivesTest, ASingleTargetShowsNoNumberOnlyTheTick) {
  Enemy* beret = Target(kBeret);
  strip->InitData(*tracker);
  // A count out of one would tell the player nothing, so the row leaves its number hidden until
  // the tick.
  EXPECT_EQ(Rows(kBeret), "-");
  beret->SetDead(Actor::DeathCause::Headshot);
  EXPECT_EQ(Rows(kBeret), "done");
}

TEST_F(UIGameplayObjectivesTest, AFeatureWithoutDataGetsNoRowAndIsLogged) {
  Target(kBeret);
  // One number beyond the list and one below zero: both have to be caught before they are used to
  // look up a feature, and the beret must still get its row.
  Target(99);
  Target(-1);
  strip->InitData(*tracker);
  EXPECT_EQ(list->GetTransform()->ChildCount(), 1);
  EXPECT_TRUE(strip->Rows(99).empty());
  size_t logged = 0;
  for (const eng::LogLine& line : log.Lines())
    logged += line.text.find("no data for feature") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 2u);
}

TEST_F(UIGameplayObjectivesTest, ATrackedRowMarksItsEnemysAlertState) {
  Enemy* courier = Target(kCase);
  strip->InitData(*tracker);
  // Stops the test here if there is no row, since front() on an empty list is undefined.
  ASSERT_EQ(strip->Rows(kCase).size(), 1u);
  UIGameplayObjectiveElement* row = strip->Rows(kCase).front().Get();
  eng::Image* mark = row->exlaim.Get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());

  // Starting the enemy's AI is enough to show the mark, with the warning picture first.
  courier->StartAI();
  EXPECT_TRUE(mark->GetGameObject()->ActiveSelf());
  EXPECT_EQ(mark->GetSprite(), row->warning.Get());
  // The mark blinks by its alpha: it is clear after half a second and back at full 1.5 seconds
  // after the start.
  StepSeconds(0.5f);
  EXPECT_NEAR(mark->GetColor().a, 0, 1e-4f);
  StepSeconds(1);
  EXPECT_NEAR(mark->GetColor().a, 1, 1e-4f);

  // After two steps up in the enemy's mental state the mark shows the alert picture.
  courier->IncreaseMentalState();
  courier->IncreaseMentalState();
  EXPECT_EQ(mark->GetSprite(), row->alert.Get());
  // Death ends the tracking: the mark goes even from the alert state, and the same row is ticked.
  courier->SetDead(Actor::DeathCause::Body);
  EXPECT_FALSE(mark->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Rows(kCase), "done");
}

}  // namespace
