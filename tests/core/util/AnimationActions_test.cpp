/*
 * Calls the events of an AnimationActions entry by index, once wired from JSON content and once
 * with listeners added in code. The JSON names a component and a method, and ActionProbe records
 * the argument of each call, so its list shows both which calls ran and in what order.
 */
#include "core/util/AnimationActions.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameFixture.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"

namespace {

// What the wired calls reach.
class ActionProbe : public eng::Behaviour {
  ENG_OBJECT(ActionProbe, eng::Behaviour)

 public:
  std::vector<int> calls;
  void Hit(int n) { calls.push_back(n); }

  // The wiring finds the method by this name, so it must match the "method" text in the content.
  static void Reflect(eng::TypeBuilder<ActionProbe>& t) { t.Method("Hit", &ActionProbe::Hit); }
};
ENG_REGISTER(ActionProbe);

class AnimationActionsTest : public test::GameFixture {};

TEST_F(AnimationActionsTest, CallEventRunsTheSetEventsOfOneEntryInOrder) {
  // Each entry holds a list of events and each event a list of calls; null stands for an event
  // that was never set.
  WriteContent("Test/Door", R"({"name": "Door",
    "components": [
      {"type": "ActionProbe"},
      {"type": "AnimationActions", "actions": [
        {"events": [
          [{"target": {"ref": ""}, "component": "ActionProbe", "method": "Hit", "argument": 1},
           {"target": {"ref": ""}, "component": "ActionProbe", "method": "Hit", "argument": 2}],
          null,
          [{"target": {"ref": ""}, "component": "ActionProbe", "method": "Hit", "argument": 3}]]},
        {"events": [
          [{"target": {"ref": ""}, "component": "ActionProbe", "method": "Hit", "argument": 4}]]}]}
    ]})");
  // Entry 0 runs both calls of its first event, skips the null and goes on to 3. Indices outside
  // the two entries, negative ones included, run nothing.
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {1, 2, 3}}, {1, {4}}, {2, {}}, {-1, {}}, {99, {}}};
  for (const auto& [index, expected] : cases) {
    SCOPED_TRACE(index);
    // A new instance for each case starts with an empty call list.
    eng::GameObject* door = eng::Instantiate(*eng::Resources::Load<eng::Template>("Test/Door"));
    door->GetComponent<AnimationActions>()->CallEvent(index);
    EXPECT_EQ(door->GetComponent<ActionProbe>()->calls, expected);
  }
}

TEST_F(AnimationActionsTest, ListenersAddedInCodeRunToo) {
  AnimationActions* actions = eng::GameObject::Create("Door")->AddComponent<AnimationActions>();
  actions->actions.resize(1);
  int heard = 0;
  actions->actions[0].events.push_back(std::make_unique<eng::WiredEvent<>>());
  actions->actions[0].events.back()->AddListener([&heard] { ++heard; });
  actions->CallEvent(0);
  // There is only entry 0, so this call must leave the count at 1.
  actions->CallEvent(1);
  EXPECT_EQ(heard, 1);
}

}  // namespace
