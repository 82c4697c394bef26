/*
 * Drives coroutines that belong to a behaviour and checks when they start, resume and stop.
 * StartRoutine runs the body up to its first wait, and stepping frames or seconds resumes it from
 * there. Progress shows in the shared steps log or in counters passed by pointer, and
 * RoutineScheduler::Count tells whether finished or stopped routines have been dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

class Owner : public eng::Behaviour {
  ENG_OBJECT(Owner, eng::Behaviour)
};

std::vector<std::string> steps;

eng::Routine Child() {
  steps.push_back("child start");
  co_await eng::NextFrame{};
  steps.push_back("child end");
}

eng::Routine Sequence() {
  steps.push_back("start");
  co_await eng::NextFrame{};
  steps.push_back("frame " + std::to_string(eng::Time::FrameCount()));
  co_await Child();
  steps.push_back("after child");
  co_await eng::WaitSeconds{1.0f};
  steps.push_back("scaled");
}

// Counts once at the start and once for each resume, so the counter shows exactly how often the
// routine ran.
eng::Routine Forever(int* counter) {
  while (true) {
    ++*counter;
    co_await eng::NextFrame{};
  }
}

int restarted = 0;

// Tries to start a routine again from its disable and destroy calls, as a death effect might.
class Restarter : public eng::Behaviour {
  ENG_OBJECT(Restarter, eng::Behaviour)

 public:
  // Forever counts before its first wait, so even a start that is stopped straight away would show
  // in restarted.
  void OnDisable() override { StartRoutine(Forever(&restarted)); }
  void OnDestroy() override { StartRoutine(Forever(&restarted)); }
};

class RoutineTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the object below is created in the engine it prepares.
    // steps outlives a single test and has to be emptied.
    test::EngineTest::SetUp();
    steps.clear();
    owner = eng::GameObject::Create("O")->AddComponent<Owner>();
  }
  Owner* owner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnLaterFrames) {
  owner->StartRoutine(Sequence());
  EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
  // One step logs the frame number and goes straight on into Child, so the last entry is already
  // "child start".
  StepFrames(1);
  EXPECT_EQ(steps.back(), "child start");
  StepFrames(1);
  EXPECT_EQ(steps.back(), "child end");
  // The parent does not resume in the frame in which the child ends, but in the one after. The
  // one-second wait begins here: 0.9 is too short, and 0.9 + 0.2 passes it.
  StepFrames(1);
  EXPECT_EQ(steps.back(), "after child");
  StepSeconds(0.9);
  EXPECT_EQ(steps.back(), "after child");
  StepSeconds(0.2);
  EXPECT_EQ(steps.back(), "scaled");
  EXPECT_EQ(eng::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroUnscaledDoesNot) {
  bool scaled = false, unscaled = false;
  // The pointer is a parameter and not a capture because parameters are copied into the coroutine
  // frame, while the lambda object is gone by the time the routine resumes.
  owner->StartRoutine([](bool* done) -> eng::Routine {
    co_await eng::WaitSeconds{0.1f};
    *done = true;
  }(&scaled));
  owner->StartRoutine([](bool* done) -> eng::Routine {
    co_await eng::WaitUnscaledSeconds{0.1f};
    *done = true;
  }(&unscaled));
  eng::Time::timeScale = 0;
  StepSeconds(1);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
}

TEST_F(RoutineTest, StopsWithDeactivationAndDestructionButNotWithDisabling) {
  int counter = 0;
  owner->StartRoutine(Forever(&counter));
  owner->SetEnabled(false);
  // One count at the start plus two frames makes 3, so disabling the component did not stop the
  // routine.
  StepFrames(2);
  EXPECT_EQ(counter, 3);
  owner->GetGameObject()->SetActive(false);
  StepFrames(2);
  EXPECT_EQ(counter, 3);
  // Activating again does not revive the stopped routine; the new one alone takes the counter from
  // 3 to 4.
  owner->GetGameObject()->SetActive(true);
  owner->StartRoutine(Forever(&counter));
  eng::Destroy(owner);
  StepFrames(3);
  EXPECT_EQ(counter, 5);  // one more resume in the frame that ends with the destroy
  EXPECT_EQ(eng::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, DestroyingAnObjectStopsTheRoutinesOfItAndItsChildren) {
  restarted = 0;
  eng::GameObject* root = eng::GameObject::Create("Root");
  eng::GameObject* child = eng::GameObject::Create("Child", root->GetTransform());
  eng::GameObject* hidden = eng::GameObject::Create("Hidden", root->GetTransform());
  auto* first = root->AddComponent<Owner>();
  auto* restarter = root->AddComponent<Restarter>();
  auto* second = child->AddComponent<Owner>();
  hidden->AddComponent<Restarter>();
  // This object is already inactive when its parent is destroyed. restarted was zeroed earlier, so
  // a start made during this deactivation would count too.
  hidden->SetActive(false);
  int counter = 0;
  first->StartRoutine(Forever(&counter));
  second->StartRoutine(Forever(&counter));
  restarter->StartRoutine(Forever(&counter));
  owner->StartRoutine(Forever(&counter));
  EXPECT_EQ(counter, 4);
  eng::Destroy(root);
  StepFrames(1);
  // Taken after the destroy frame, in which the doomed routines may still have run once, so that
  // only later growth is compared.
  const int atDestroy = counter;
  StepFrames(3);
  // Only the routine of the object left standing still runs; nothing restarted on the others.
  EXPECT_EQ(counter, atDestroy + 3);
  EXPECT_EQ(restarted, 0);
  EXPECT_EQ(eng::RoutineScheduler::Count(), 1u);
}

TEST_F(RoutineTest, WaitUntilAndAStopFromInsideTheRoutine) {
  bool flag = false;
  int after = 0;
  owner->StartRoutine([](bool* f, int* a, Owner* o) -> eng::Routine {
    co_await eng::WaitUntil{[f] { return *f; }};
    ++*a;
    // Stopping from inside does not cut the body short here: it runs on to the next wait and is
    // not resumed, so after stays at 1.
    o->StopAllRoutines();
    co_await eng::NextFrame{};
    ++*a;
  }(&flag, &after, owner));
  StepFrames(3);
  EXPECT_EQ(after, 0);
  flag = true;
  StepFrames(3);
  EXPECT_EQ(after, 1);
}

}  // namespace
