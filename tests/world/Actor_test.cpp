#include "world/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Time.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "tween/Tweens.h"
#include "world/ActorScene.h"
#include "world/Alert.h"
#include "world/IncreaseAlertState.h"
#include "world/Mover.h"
#include "world/Wait.h"

namespace {

using Mental = Actor::MentalState;

std::unique_ptr<Wait> MakeWait(float time, float animation = 0) {
  auto wait = std::make_unique<Wait>();
  wait->time = time;
  wait->animation = animation;
  return wait;
}

class ActorTest : public test::ActorScene {
 protected:
  // Steps the actor as the director does, `seconds` of frames.
  static void Drive(Actor& actor, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step)
      actor.GameUpdate(step);
  }
};

// Each mental state walks its own list: the calm list ends in the fallback wait (in the pose of
// the last calm wait, as long as the remote setting says) and the raise to confused; a list run
// past its end leaves the actor idle; a raise resumes the next list at its own index.
TEST_F(ActorTest, EachMentalStateStepsItsListAndTheCalmListFallsBack) {
  ActorBehaviour* lists = MakeLists();
  lists->calm.push_back(MakeWait(0.2f, 5));
  lists->calm.push_back(MakeWait(0.2f, 7));
  lists->confused.push_back(MakeWait(0.3f, 3));
  lists->alert.push_back(MakeWait(0.5f, 1));
  Actor* actor = MakeActor({5, 0, 5}, lists);
  std::vector<int> told;
  actor->updateState = [&told](int state) { told.push_back(state); };
  eng::Animator& animator = *actor->GetCharacter()->animator;
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 5.0f);  // the first calm wait's pose
  ASSERT_EQ(lists->calm.size(), 4u);
  const auto* fallback = dynamic_cast<const Wait*>(lists->calm[2].get());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->animation, 7.0f);
  EXPECT_EQ(fallback->time, 10.0f);
  EXPECT_NE(dynamic_cast<const IncreaseAlertState*>(lists->calm[3].get()), nullptr);

  actor->StartAI();
  struct Expect {
    float after;  // seconds driven so far
    Mental mental;
    int index;
    float stand;
  };
  const Expect steps[] = {
      {0.2f, Mental::Calm, 1, 7},       // first wait done, second started
      {0.4f, Mental::Calm, 2, 7},       // the fallback wait
      {10.4f, Mental::Confused, 0, 3},  // fallback over: raised to confused
      {10.7f, Mental::Confused, 1, 3},  // the confused list is run past its end
      {12.0f, Mental::Confused, 1, 3},  // and the actor idles there
  };
  float driven = 0;
  for (const Expect& e : steps) {
    SCOPED_TRACE(e.after);
    Drive(*actor, e.after - driven);
    driven = e.after;
    EXPECT_EQ(actor->Mental(), e.mental);
    EXPECT_EQ(actor->BehaviourIndex(e.mental), e.index);
    EXPECT_EQ(animator.GetFloat("Stand_Type"), e.stand);
  }
  EXPECT_EQ(actor->GetCurrentBehaviour(), nullptr);
  EXPECT_TRUE(actor->Running());

  actor->IncreaseMentalState();
  EXPECT_EQ(actor->Mental(), Mental::Alerted);
  EXPECT_EQ(actor->GetCurrentBehaviour(), lists->alert[0].get());
  EXPECT_EQ(actor->BehaviourIndex(Mental::Calm), 3);  // the old list's index stays
  EXPECT_EQ(told, (std::vector<int>{1, 2}));
  actor->IncreaseMentalState();  // alerted is the top
  EXPECT_EQ(actor->Mental(), Mental::Alerted);
}

// An empty list, or one run past its end, has no current behaviour: raises, path ends and steps
// pass it by.
TEST_F(ActorTest, NoCurrentBehaviourIsSkippedEverywhere) {
  ActorBehaviour* lists = MakeLists();
  Actor* actor = MakeActor({5, 0, 5}, lists);
  actor->StartAI();
  actor->IncreaseMentalState();  // into the empty confused list
  EXPECT_EQ(actor->Mental(), Mental::Confused);
  EXPECT_EQ(actor->GetCurrentBehaviour(), nullptr);
  actor->GetMover()->onPathEnded.Raise();
  Drive(*actor, 1.0f);
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
}

// An actor becoming confused with an alert first in its list holds for the alert's time with
// the blocker raised, then moves on; an interruption that ends lets the rest of the step run.
TEST_F(ActorTest, AnAlertHoldsTheConfusedActorForItsTime) {
  ActorBehaviour* lists = MakeLists();
  lists->calm.push_back(MakeWait(100));
  auto alert = std::make_unique<Alert>();
  alert->wait = 1.0f;
  lists->confused.push_back(std::move(alert));
  lists->confused.push_back(MakeWait(100, 4));
  Actor* actor = MakeActor({5, 0, 5}, lists);
  actor->StartAI();
  actor->IncreaseMentalState();
  eng::Animator& animator = *actor->GetCharacter()->animator;
  EXPECT_TRUE(animator.GetBool("Blocker"));
  ASSERT_NE(actor->CurrentInterruption(), nullptr);
  Drive(*actor, 0.9f);
  EXPECT_EQ(actor->BehaviourIndex(Mental::Confused), 0);
  Drive(*actor, 0.1f);  // the hold ends in this step, and the alert is left in it
  EXPECT_EQ(actor->CurrentInterruption(), nullptr);
  EXPECT_FALSE(animator.GetBool("Blocker"));
  EXPECT_EQ(actor->BehaviourIndex(Mental::Confused), 1);
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 4.0f);
}

// Death: the actor is announced killed, its bodies move to the scenery layer, and its ragdoll
// falls under gravity with the parts held together by their joints.
TEST_F(ActorTest, DeathIntoARagdollFallsUnderGravity) {
  MakeYard();
  Actor* actor = MakeActor({5, 0, 5}, MakeLists());
  std::vector<Actor*> killed;
  auto connection =
      GameEvents::onActorKilled.Subscribe([&killed](Actor* a) { killed.push_back(a); });
  StepFrames(2);
  Character* character = actor->GetCharacter();
  eng::Transform* hips = character->GetTransform()->Find("Hips");
  eng::Transform* head = character->GetTransform()->Find("Hips/Spine/Head");
  const float hipsBefore = hips->Position().y;
  const float neck = eng::Vector3::Distance(head->Position(), head->Parent()->Position());

  actor->SetDead(Actor::DeathCause::Headshot);
  actor->ToggleRagdoll(true, false);
  // A death comes with a push (a shot, a blast, a fall): a body let go standing straight on its
  // heels stays balanced.
  eng::Rigidbody* chest = head->Parent()->GetComponent<eng::Rigidbody>();
  ASSERT_NE(chest, nullptr);
  chest->AddForce(character->GetTransform()->Forward() * -10.0f, eng::ForceMode::Impulse);
  EXPECT_EQ(killed, std::vector<Actor*>{actor});
  EXPECT_EQ(actor->CauseOfDeath(), Actor::DeathCause::Headshot);
  EXPECT_FALSE(character->animator->Enabled());
  const int environment = eng::ProjectSettings::NameToLayer("Environment");
  for (const auto& body : character->GetRigidBodies()) {
    EXPECT_EQ(body->GetGameObject()->Layer(), environment) << body->Name();
    EXPECT_FALSE(body->IsKinematic()) << body->Name();
  }
  StepSeconds(2.0);
  for (const auto& body : character->GetRigidBodies()) {
    if (eng::Joint* joint = body->GetComponent<eng::Joint>()) {
      EXPECT_TRUE(joint->InWorld()) << body->Name();
    }
  }
  EXPECT_LT(hips->Position().y, hipsBefore - 0.5f);
  EXPECT_GT(hips->Position().y, 0.0f);  // on the ground, not through it
  EXPECT_GT(head->Position().y, 0.0f);
  EXPECT_NEAR(eng::Vector3::Distance(head->Position(), head->Parent()->Position()), neck, 0.05f);
  // A dead actor takes no more steps.
  EXPECT_EQ(actor->CurrentState(), Actor::State::Dead);
  actor->IncreaseMentalState();
  EXPECT_EQ(actor->Mental(), Mental::Calm);
}

// The calls an actor has pending die with it: destroyed after its 0.1 s, nothing of it is reached.
TEST_F(ActorTest, PendingCallsDieWithTheActor) {
  ActorBehaviour* lists = MakeLists();
  lists->confused.push_back(std::make_unique<Alert>());
  Actor* actor = MakeActor({5, 0, 5}, lists);
  actor->StartAI();
  actor->IncreaseMentalState();  // the blocker's trigger is still to come
  actor->DOFloat("Target_X", 1.0f, 2.0f);
  EXPECT_GT(eng::Tweens::ActiveCount(), 0);
  actor->Destroy();
  StepSeconds(0.05);
  ASSERT_NE(eng::Ref<Actor>(actor).Get(), nullptr);
  StepSeconds(0.3);
  EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<Actor>(true).empty());
}

// An actor that cannot move behaves as if it had arrived.
class Rooted : public Actor {
  ENG_OBJECT(Rooted, Actor)

 public:
  bool CanMove() const override { return false; }
};
ENG_REGISTER(Rooted)

// Counts the path ends it is told of.
class Arrival : public BaseBehaviour {
  ENG_OBJECT(Arrival, BaseBehaviour)

 public:
  int arrivals = 0;
  void StartNext(Actor& actor) override { actor.MoveTo(eng::Vector3{2, 0, 2}); }
  void OnPathFinished(Actor&) override { ++arrivals; }
};
ENG_REGISTER(Arrival)

TEST_F(ActorTest, AnActorThatCannotMoveArrivesAtOnce) {
  ActorBehaviour* lists = MakeLists();
  lists->calm.push_back(std::make_unique<Arrival>());
  auto* actor = MakeActor<Rooted>({5, 0, 5}, lists);
  actor->StartAI();
  EXPECT_EQ(dynamic_cast<Arrival*>(lists->calm[0].get())->arrivals, 1);
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
}

// A walk: the path is searched, then followed in the walking or running style, and its end
// reaches the behaviour once.
TEST_F(ActorTest, AWalkFollowsThePathToItsEnd) {
  MakeYard();
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run);
    ActorBehaviour* lists = MakeLists();
    lists->calm.push_back(std::make_unique<Arrival>());
    Actor* actor = MakeActor({8.5f, 0, 8.5f}, lists);
    actor->SetDefaultSpeed(2.0f);
    actor->SetMoveType(3.0f);
    actor->SetToRun(run);
    actor->StartAI();
    EXPECT_EQ(actor->CurrentState(), Actor::State::Calculating);
    StepFrames(2);  // the seeker answers on a later frame
    EXPECT_EQ(actor->CurrentState(), Actor::State::Moving);
    EXPECT_EQ(actor->GetCharacter()->animator->GetFloat("Move_Type"), run ? 1.0f : 3.0f);
    EXPECT_EQ(actor->GetMover()->Speed(), run ? 3.0f : 2.0f);
    Drive(*actor, 8.0f, 1.0f / 60.0f);
    EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
    EXPECT_EQ(dynamic_cast<Arrival*>(lists->calm[0].get())->arrivals, 1);
    EXPECT_LT(eng::Vector3::Distance(actor->GetTransform()->Position(), {2.5f, 0, 2.5f}), 0.2f);
    eng::Destroy(actor->GetGameObject());
    StepFrames(1);
  }
}

}  // namespace
