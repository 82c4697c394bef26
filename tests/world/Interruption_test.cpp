#include "world/Interruption.h"

#include <gtest/gtest.h>

#include "world/ActorScene.h"

namespace {

class InterruptionTest : public test::ActorScene {};

// An interruption finishes in the update in which its time is reached, not the one after, and
// asks the body for a state change when it does.
TEST_F(InterruptionTest, FinishesInTheUpdateThatReachesItsTime) {
  Actor* actor = MakeActor({1, 0, 1});
  struct Case {
    float time;
    float step;
    int updates;
  };
  for (const Case c : {Case{0.5f, 0.1f, 5}, Case{0.5f, 0.25f, 2}, Case{0.2f, 0.3f, 1}}) {
    SCOPED_TRACE(c.time);
    Interruption flinch(c.time, "Hit");
    flinch.Play(*actor);
    EXPECT_TRUE(actor->GetCharacter()->animator->GetBool("Hit"));
    int updates = 0;
    while (!flinch.done && updates < 100) {
      flinch.Update(c.step, *actor);
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_TRUE(actor->GetCharacter()->animator->GetBool("Change_State"));
    actor->GetCharacter()->ResetTrigger("Hit");
    actor->GetCharacter()->ResetTrigger("Change_State");
  }
  EXPECT_FLOAT_EQ(Interruption().Duration(), 0.2f);
}

}  // namespace
