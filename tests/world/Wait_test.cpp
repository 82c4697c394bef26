#include "world/Wait.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/ActorScene.h"

namespace {

class WaitTest : public test::ActorScene {};

// A wait completes in the step in which its time is reached (a zero wait after its first step),
// sets its pose as it starts, and starts its time over on each start.
TEST_F(WaitTest, CompletesInTheStepItsTimeIsReached) {
  struct Case {
    float time;
    int steps;  // of 0.25 s, until completed
  };
  for (const Case c : {Case{0, 1}, Case{0.5f, 2}, Case{0.6f, 3}, Case{2, 8}}) {
    SCOPED_TRACE(c.time);
    ActorBehaviour* lists = MakeLists();
    auto owned = std::make_unique<Wait>();
    owned->time = c.time;
    owned->animation = 9;
    Wait* wait = owned.get();
    lists->calm.push_back(std::move(owned));
    Actor* actor = MakeActor({1, 0, 1}, lists);
    for (int round = 0; round < 2; ++round) {
      wait->StartNext(*actor);
      EXPECT_EQ(actor->GetCharacter()->animator->GetFloat("Stand_Type"), 9.0f);
      int steps = 0;
      do {  // as the actor asks: after each step
        wait->GameUpdate(*actor, 0.25f);
        ++steps;
      } while (!wait->IsCompleted() && steps < 100);
      EXPECT_EQ(steps, c.steps) << "round " << round;
    }
  }
}

}  // namespace
