/*
 * Runs an Animator on controllers loaded from resources and checks parameters, transitions, timed
 * events, layers and the rewind on deactivation. Animation events reach EventReceiver and state
 * callbacks reach StateRecorder; both append text to one shared list, so a test can compare what
 * happened and in which order. Most tests create an animator, set parameters, step frames and then
 * read the current state or filter that list. Since the list and the time scale outlive a test,
 * the fixture resets them around each one.
 */
#include "anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/StateMachineBehaviour.h"
#include "anim/Texture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

// What the animation events and state callbacks of the fixture controller reached, in order.
std::vector<std::string> calls;
// The state clock each OnStateUpdate of the idle state saw.
std::vector<float> idleUpdates;

// Target of the clips' events, with one method for each kind of argument used here: a number, an
// object and none. Events find the methods by the names given in Reflect, so those have to match
// the names in the controller.
class EventReceiver : public eng::Behaviour {
  ENG_OBJECT(EventReceiver, eng::Behaviour)

 public:
  EventReceiver() = default;
  void Step(int foot) { calls.push_back("Step " + std::to_string(foot)); }
  void Mark(eng::Texture* texture) {
    // An event may carry no texture; the null is written out as "none" instead of being
    // dereferenced.
    calls.push_back("Mark " + (texture != nullptr ? texture->Path() : std::string("none")));
  }
  void Done() { calls.push_back("Done"); }

  static void Reflect(eng::TypeBuilder<EventReceiver>& t) {
    t.Method("Step", &EventReceiver::Step)
        .Method("Mark", &EventReceiver::Mark)
        .Method("Done", &EventReceiver::Done);
  }
};

// Writes down the state callbacks. Nothing in the tests creates one: the controller does, so the
// type has to be registered and its tag reflected.
class StateRecorder : public eng::StateMachineBehaviour {
  ENG_OBJECT(StateRecorder, eng::StateMachineBehaviour)

 public:
  void OnStateMachineEnter(eng::Animator&, int layer) override {
    calls.push_back(tag + " machine " + std::to_string(layer));
  }
  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
    calls.push_back(tag + " enter " + s.name);
  }
  void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
    // Updates come every frame, so they go to a list of their own; in the shared one they would
    // break the exact comparisons.
    if (tag == "idle") idleUpdates.push_back(s.normalizedTime);
  }
  void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo& s, int) override {
    calls.push_back(tag + " exit " + s.name);
  }

  // Tells apart the recorders of one controller: "idle" hears only the Idle state, "layer" hears
  // every state of the base layer.
  std::string tag;

  static void Reflect(eng::TypeBuilder<StateRecorder>& t) { t.Field("tag", &StateRecorder::tag); }
};

}  // namespace

ENG_REGISTER(EventReceiver);
ENG_REGISTER(StateRecorder);

namespace {

using eng::Animator;

class AnimatorTest : public test::EngineTest {
 protected:
  // The lists are file-level and would otherwise still hold the calls of the test before.
  void SetUp() override {
    test::EngineTest::SetUp();
    calls.clear();
    idleUpdates.clear();
  }
  // The time scale is global; left at 0, it would stop the animations of the next test.
  void TearDown() override {
    eng::Time::timeScale = 1;
    test::EngineTest::TearDown();
  }

  // The receiver sits on the same object as the animator, where the events look for it; without
  // one they are logged as errors.
  Animator* NewAnimator() {
    eng::GameObject* body = eng::GameObject::Create("Body");
    body->AddComponent<EventReceiver>();
    auto* animator = body->AddComponent<Animator>();
    animator->SetController(eng::Resources::Load<eng::AnimatorController>("Anim/Character"));
    return animator;
  }

  // Returns the recorded calls that start with the prefix, in order. rfind with position 0 can
  // match only at the start, so "idle" takes "idle exit Idle" but not "layer enter Idle".
  static std::vector<std::string> Calls(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
};

TEST_F(AnimatorTest, ParametersOfEachKindAndHarmlessUnknownNames) {
  Animator* a = NewAnimator();
  EXPECT_TRUE(eng::Resources::Load<eng::AnimatorController>("Anim/Character")->Problems().empty());
  // Before anything is set, parameters hold the defaults from the controller: 0.5 and 30.
  EXPECT_FLOAT_EQ(a->GetFloat("Move_Type"), 0.5f);
  EXPECT_EQ(a->GetInteger("Bullets"), 30);

  a->SetFloat("Move_Type", 2);
  a->SetInteger("Bullets", 7);
  a->SetBool("Move", true);
  a->SetTrigger("Shoot");
  EXPECT_FLOAT_EQ(a->GetFloat("Move_Type"), 2);
  EXPECT_EQ(a->GetInteger("Bullets"), 7);
  EXPECT_TRUE(a->GetBool("Move"));
  // A trigger has no getter of its own; GetBool tells whether it is still pending.
  EXPECT_TRUE(a->GetBool("Shoot"));
  a->ResetTrigger("Shoot");
  EXPECT_FALSE(a->GetBool("Shoot"));

  // Unknown names and kinds that do not match change nothing and read as defaults.
  a->SetFloat("Allert", 1);
  a->SetFloat("Allert", 2);
  a->SetTrigger("Nowhere");
  // The next two names exist but with another kind: Move_Type is a float and Shoot a trigger, so
  // neither write may get through.
  a->SetInteger("Move_Type", 9);
  a->SetBool("Shoot", true);
  EXPECT_FLOAT_EQ(a->GetFloat("Allert"), 0);
  EXPECT_FALSE(a->GetBool("Nowhere"));
  EXPECT_FLOAT_EQ(a->GetFloat("Move_Type"), 2);
  EXPECT_EQ(a->GetInteger("Move_Type"), 0);
  EXPECT_FALSE(a->GetBool("Shoot"));
  EXPECT_FALSE(a->HasParameter("Allert"));
  // One each for Allert, Nowhere, Move_Type and Shoot, although Allert was written twice and
  // several reads missed as well.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4u);  // once per name

  // An animator without a controller has to accept the same calls; the frames stepped at the end
  // only have to pass without a crash.
  auto* bare = eng::GameObject::Create("Bare")->AddComponent<Animator>();
  bare->SetTrigger("Shoot");
  EXPECT_FALSE(bare->GetBool("Shoot"));
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).name, "");
  StepFrames(2);
}

TEST_F(AnimatorTest, TriggerTransitionUsesTheTriggerAndExitTimeReturns) {
  Animator* a = NewAnimator();
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetTrigger("Shoot");
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  // Taking the transition uses the trigger up, so one SetTrigger gives one shot.
  EXPECT_FALSE(a->GetBool("Shoot"));
  // The exit point is bracketed: still in Shoot after 0.4 s, back in Idle after 0.6 s.
  StepSeconds(0.4);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  StepSeconds(0.2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // The whole clip played once: its events fired once each, the last one at the exit point.
  EXPECT_EQ(Calls("Mark"), (std::vector<std::string>{"Mark Anim/Wood"}));
  EXPECT_EQ(Calls("Done"), (std::vector<std::string>{"Done"}));
  EXPECT_EQ(Calls("idle"),
            (std::vector<std::string>{"idle enter Idle", "idle exit Idle", "idle enter Idle"}));
  // The machine is entered once, however many states the layer goes through afterwards.
  EXPECT_EQ(Calls("layer machine"), (std::vector<std::string>{"layer machine 0"}));
  EXPECT_EQ(Calls("layer enter"), (std::vector<std::string>{"layer enter Idle", "layer enter Shoot",
                                                            "layer enter Idle"}));

  a->SetBool("Move", true);
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Walk plays at the speed held in Move_Type: 0.5 by default, then 2 as soon as it is set, with
  // no frame in between.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speed, 0.5f);
  a->SetFloat("Move_Type", 2);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speed, 2);
  a->SetBool("Move", false);
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Transitions are looked for again only when a parameter takes another value or the state
// changes: a condition that came true where it could not be taken is taken once its state is
// entered, and setting the value a parameter holds changes nothing.
TEST_F(AnimatorTest, AConditionHeldFromBeforeIsTakenOnEnteringItsState) {
  Animator* a = NewAnimator();
  StepFrames(3);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetTrigger("Shoot");
  StepFrames(1);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  // Shoot has no way out on Move, so the value is only held for now.
  a->SetBool("Move", true);
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  // 0.6 s passes the exit of Shoot. Idle is entered, finds Move already true and leaves for Walk,
  // though no parameter changed in that time.
  StepSeconds(0.6);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a->SetBool("Move", true);
  StepFrames(2);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  a->SetBool("Move", false);
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A state looks at its transitions again only when a parameter its conditions read takes
// another value: others may change every frame without effect, and a change to one it reads
// counts even when others changed after it.
TEST_F(AnimatorTest, OnlyTheParametersAStateReadsMakeItLookAgain) {
  Animator* a = NewAnimator();
  StepFrames(1);
  // Asks the animator anew on each call, so it can be used after every step.
  const auto state = [&] { return a->GetCurrentAnimatorStateInfo(0).name; };
  ASSERT_EQ(state(), "Idle");
  // Both parameters take a new value in every pass, and Idle reads neither of them.
  for (int i = 0; i < 4; ++i) {
    a->SetFloat("Move_Type", 1.0f + static_cast<float>(i));
    a->SetInteger("Bullets", i);
    StepFrames(1);
    EXPECT_EQ(state(), "Idle") << i;
  }
  // The change that matters comes first and two others follow; remembering only the latest change
  // would lose it.
  a->SetBool("Move", true);
  a->SetFloat("Move_Type", 9);
  a->SetInteger("Bullets", 7);
  StepFrames(1);
  EXPECT_EQ(state(), "Walk");
  // Walk reads only Move: the trigger waits, and a value set and set back changes nothing.
  a->SetTrigger("Shoot");
  a->SetBool("Move", false);
  a->SetBool("Move", true);
  StepFrames(2);
  EXPECT_EQ(state(), "Walk");
  a->SetBool("Move", false);
  // Each frame takes one transition here: Walk to Idle in this one, then Idle to Shoot in the
  // next, on the trigger held since before.
  StepFrames(1);
  EXPECT_EQ(state(), "Idle");
  StepFrames(1);
  EXPECT_EQ(state(), "Shoot");
  EXPECT_FALSE(a->GetBool("Shoot"));
}

// The looping idle clip calls Step(3) at 0.5 s of every loop.
TEST_F(AnimatorTest, TimedEventsFireOncePerPassInTheAnimatorsTime) {
  // One setup with its checkpoints. Times count from the start of the case and call counts add up,
  // so {1.55, 2} means two calls in the first 1.55 s.
  struct Case {
    const char* name;
    float timeScale;
    float speed;
    Animator::UpdateMode mode;
    std::vector<std::pair<double, size_t>> stepsAt;  // seconds of frames, calls expected by then
  };
  // A 1 s loop calls at 0.5, 1.5, 2.5 and 3.5 s, which makes four by 3.6 s. Time scale 0.2 moves
  // the first call to 0.5 / 0.2 = 2.5 s, between 2.4 and 2.6. Speed 2 moves the calls to 0.25 and
  // 0.75 s, so there is one by 0.3 s and two by 0.8 s.
  const Case cases[] = {
      {"once per loop",
       1,
       1,
       Animator::UpdateMode::Normal,
       {{0.45, 0}, {0.55, 1}, {1.45, 1}, {1.55, 2}, {3.6, 4}}},
      {"stands still at time scale 0", 0, 1, Animator::UpdateMode::Normal, {{2, 0}}},
      {"slow motion stretches it", 0.2f, 1, Animator::UpdateMode::Normal, {{2.4, 0}, {2.6, 1}}},
      {"unscaled mode ignores the time scale",
       0,
       1,
       Animator::UpdateMode::UnscaledTime,
       {{0.55, 1}}},
      {"speed 2 doubles the rate",
       1,
       2,
       Animator::UpdateMode::Normal,
       {{0.2, 0}, {0.3, 1}, {0.8, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    eng::Time::timeScale = c.timeScale;
    Animator* a = NewAnimator();
    a->SetSpeed(c.speed);
    a->SetUpdateMode(c.mode);
    double elapsed = 0;
    for (const auto& [at, expected] : c.stepsAt) {
      // Checkpoints are absolute, so only the time since the last one is stepped: from 0.45 to
      // 0.55 that is 0.1 s.
      StepSeconds(at - elapsed);
      elapsed = at;
      EXPECT_EQ(Calls("Step 3").size(), expected) << "at " << at << " s";
    }
    eng::GameObject* body = a->GetGameObject();
    // Animators of earlier cases stay in the scene and write to the same list; a running one would
    // add its steps to the next case.
    body->SetActive(false);
  }
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsLoggedAndPlayJumpsToAState) {
  auto* a = eng::GameObject::Create("Mute")->AddComponent<Animator>();
  a->SetController(eng::Resources::Load<eng::AnimatorController>("Anim/Character"));
  // Play takes effect at once, without a frame, and starts at 0.4 of the clip, ahead of the Mark
  // event.
  a->Play("Shoot", 0, 0.4f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f);
  StepSeconds(0.1);
  EXPECT_TRUE(log.Contains("\"Mark\" of state \"Shoot\" on \"Mute\" has no receiver",
                           eng::LogLevel::Error));
  // An unknown state and a layer beyond the two that exist are both ignored.
  a->Play("Nowhere");
  a->Play("Idle", 5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
}

TEST_F(AnimatorTest, StateUpdatesFollowTheStateClockEachFrame) {
  NewAnimator();
  StepFrames(3);
  ASSERT_EQ(idleUpdates.size(), 3u);
  // The clock moves before the callback, so the first update sees one frame and not 0. The idle
  // loop lasts 1 s, which makes its normalized time equal to seconds: three frames give 3 / 60 =
  // 0.05.
  EXPECT_NEAR(idleUpdates[0], 1.0 / 60, 1e-4);
  EXPECT_NEAR(idleUpdates[2], 3.0 / 60, 1e-4);
}

// Pooled and re-shown objects (suitcases, screens) must play their animations from the start.
TEST_F(AnimatorTest, DeactivatingRewindsParametersWeightsAndStates) {
  Animator* a = NewAnimator();
  a->SetFloat("Move_Type", 2);
  a->SetLayerWeight(1, 1);
  a->SetTrigger("Shoot");
  StepFrames(1);
  ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
  // The first trigger was used up by the transition; this one is still pending, so the rewind has
  // something to clear.
  a->SetTrigger("Shoot");

  a->GetGameObject()->SetActive(false);
  a->GetGameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(a->GetFloat("Move_Type"), 0.5f);
  EXPECT_FALSE(a->GetBool("Shoot"));
  EXPECT_EQ(a->GetLayerWeight(1), 0);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Cleared after the object is active again, so the list shows that the machine and state
  // callbacks come with the first frame and not with the activation.
  calls.clear();
  StepFrames(1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(Calls("layer"), (std::vector<std::string>{"layer machine 0", "layer enter Idle"}));
}

TEST_F(AnimatorTest, LayerWeightsByNameAndMissingLayersIgnored) {
  Animator* a = NewAnimator();
  ASSERT_EQ(a->LayerCount(), 2);
  const int shielding = a->GetLayerIndex("Shielding");
  EXPECT_EQ(shielding, 1);
  EXPECT_EQ(a->GetLayerWeight(shielding), 0);
  a->SetLayerWeight(shielding, 1);
  EXPECT_EQ(a->GetLayerWeight(shielding), 1);

  EXPECT_EQ(a->GetLayerIndex("Helmet"), -1);
  // GetLayerIndex gives -1 for a missing name, and passing that straight on must do no harm.
  a->SetLayerWeight(a->GetLayerIndex("Helmet"), 1);
  a->SetLayerWeight(7, 1);
  EXPECT_EQ(a->GetLayerWeight(-1), 0);
  // The base layer keeps full weight whatever is set.
  a->SetLayerWeight(0, 0);
  EXPECT_EQ(a->GetLayerWeight(0), 1);
  EXPECT_EQ(a->GetLayerName(shielding), "Shielding");
  StepFrames(1);
  // The second layer runs its own state beside the one of the base layer.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(shielding).IsName("Shield"));
}

TEST_F(AnimatorTest, ControllerProblemsNameWhatIsWrong) {
  const auto* broken = eng::Resources::Load<eng::AnimatorController>("Anim/Broken");
  ASSERT_NE(broken, nullptr);
  const std::vector<std::string> problems = broken->Problems();
  // Fragments in the order in which Problems reports them; each is looked for in the message at
  // the same index.
  const char* expected[] = {"unknown default state \"Sleep\"", "unknown state \"Fly\"",
                            "neither a condition nor an exit time", "unknown parameter \"Jump\"",
                            "mode does not fit parameter \"Speed\""};
  // Has to stop the test on a mismatch, since the loop indexes both lists with one counter.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
  // A controller that cannot be read reports through Resources instead of through its own Problems
  // list.
  eng::Resources::Load<eng::AnimatorController>("Anim/Unreadable");
  EXPECT_FALSE(eng::Resources::TakeProblems().empty());
}

}  // namespace
