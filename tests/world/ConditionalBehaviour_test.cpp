#include "world/ConditionalBehaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/ActorScene.h"
#include "world/EnemyHealth.h"
#include "world/Humanoid.h"
#include "world/Wait.h"

namespace {

// Met when a test says so.
class Switch : public Condition {
  ENG_OBJECT(Switch, Condition)

 public:
  bool on = false;
  int checks = 0;
  void Check(Actor&) override {
    ++checks;
    completed = on;
  }
};
ENG_REGISTER(Switch)

class ConditionalBehaviourTest : public test::ActorScene {
 protected:
  void SetUp() override {
    test::ActorScene::SetUp();
    actor = MakeActor({1, 0, 1});
  }

  static std::unique_ptr<ConditionalBehaviour> MakeConditional(bool canContinue, int waits) {
    auto c = std::make_unique<ConditionalBehaviour>();
    auto condition = std::make_unique<Switch>();
    condition->canContinue = canContinue;
    c->condition = std::move(condition);
    for (int i = 0; i < waits; ++i) {
      auto wait = std::make_unique<Wait>();
      wait->time = 0.3f;
      c->actions.push_back(std::move(wait));
    }
    return c;
  }
  static Switch& ConditionOf(ConditionalBehaviour& c) {
    return *static_cast<Switch*>(c.condition.get());
  }

  void Step(ConditionalBehaviour& c, int steps) {
    for (int i = 0; i < steps; ++i)
      c.GameUpdate(*actor, 0.1f);
  }

  Actor* actor = nullptr;
};

// The actions run in order; the condition is checked every step and ends the behaviour even in
// the middle of an action; without canContinue the behaviour waits after its last action.
TEST_F(ConditionalBehaviourTest, RunsItsActionsUntilTheConditionHolds) {
  struct Case {
    bool canContinue;
    bool completedAfterActions;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.canContinue);
    const auto made = MakeConditional(c.canContinue, 2);
    ConditionalBehaviour& conditional = *made;
    conditional.StartNext(*actor);
    Step(conditional, 3);
    EXPECT_EQ(conditional.Index(), 1);
    Step(conditional, 3);
    EXPECT_EQ(conditional.Index(), 2);
    EXPECT_TRUE(conditional.done);
    Step(conditional, 5);
    EXPECT_EQ(conditional.IsCompleted(), c.completedAfterActions);
    EXPECT_EQ(ConditionOf(conditional).checks, 11);  // checked after the actions too
    ConditionOf(conditional).on = true;
    Step(conditional, 1);
    EXPECT_TRUE(conditional.IsCompleted());
  }

  const auto madeMidway = MakeConditional(false, 2);
  ConditionalBehaviour& midway = *madeMidway;
  midway.StartNext(*actor);
  Step(midway, 1);
  ConditionOf(midway).on = true;
  Step(midway, 1);
  EXPECT_TRUE(midway.IsCompleted());
  EXPECT_EQ(midway.Index(), 0);
}

// An empty action list is done at once rather than reaching past its end.
TEST_F(ConditionalBehaviourTest, AnEmptyActionListIsDoneAtOnce) {
  for (const bool canContinue : {false, true}) {
    const auto made = MakeConditional(canContinue, 0);
    ConditionalBehaviour& conditional = *made;
    conditional.StartNext(*actor);
    EXPECT_TRUE(conditional.done);
    Step(conditional, 2);
    conditional.OnPathFinished(*actor);
    EXPECT_EQ(conditional.IsCompleted(), canContinue);
    EXPECT_FALSE(conditional.ValidateActions());
  }
}

}  // namespace

namespace {

// A conditional behaviour on a humanoid waiting for its health: the initial condition (a fraction
// of at most 1) holds at once; one at half holds from the step at which the health is at half or
// less, even in the middle of an action.
TEST_F(ConditionalBehaviourTest, WaitsOnTheHumanoidsHealth) {
  ActorBehaviour* lists = MakeLists();
  auto conditional = std::make_unique<ConditionalBehaviour>();
  auto wait = std::make_unique<Wait>();
  wait->time = 100;
  conditional->actions.push_back(std::move(wait));
  ConditionalBehaviour* first = conditional.get();
  lists->calm.push_back(std::move(conditional));
  auto halfway = std::make_unique<ConditionalBehaviour>();
  static_cast<EnemyHealth*>(halfway->condition.get())->required = 0.5f;
  auto longWait = std::make_unique<Wait>();
  longWait->time = 100;
  halfway->actions.push_back(std::move(longWait));
  lists->calm.push_back(std::move(halfway));
  auto* humanoid = MakeActor<Humanoid>({3, 0, 3}, lists);
  humanoid->StartAI();
  EXPECT_EQ(humanoid->GetCurrentBehaviour(), first);
  humanoid->GameUpdate(0.1f);
  EXPECT_EQ(humanoid->BehaviourIndex(Actor::MentalState::Calm), 1);  // met on its first step

  struct Case {
    int damage;
    bool met;
  };
  for (const Case c : {Case{40, false}, Case{5, false}, Case{5, true}}) {  // 60, 55, then 50 left
    humanoid->GetHealth().OnDamage(c.damage);
    humanoid->GameUpdate(0.1f);
    EXPECT_EQ(humanoid->BehaviourIndex(Actor::MentalState::Calm), c.met ? 2 : 1) << c.damage;
  }
  // Other actors leave the condition as it stands.
  EnemyHealth unmet;
  unmet.Check(*actor);
  EXPECT_FALSE(unmet.IsCompleted());
}

}  // namespace
