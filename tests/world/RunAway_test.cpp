/*
 * Sends actors from one corner of a walled yard towards exits and checks where, when and how often
 * their escape is raised. The fixture's subscription notes each escaping actor and its place, and
 * the tests step frame by frame until an entry appears or time runs out. Exits come from the
 * points made for the test or from one authored on the behaviour. Points must be in place before
 * the actor starts, as the run picks its exit from them.
 */
#include "world/RunAway.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "world/ActorScene.h"

namespace {

using eng::Vector3;

class RunAwayTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    MakeYard();
    escapes = GameEvents::onActorEscaped.Subscribe([this](Actor* actor) {
      escaped.push_back(actor);
      // The place is copied here because the actor's object is destroyed after its escape.
      escapedAt.push_back(actor->GetTransform()->Position());
    });
  }

  static Actor* Running(std::unique_ptr<RunAway> run) {
    return StartWith(std::move(run), {2.5f, 0, 2.5f});
  }

  static std::unique_ptr<RunAway> MakeRun(float disappearIn) {
    auto run = std::make_unique<RunAway>();
    run->disappearIn = disappearIn;
    return run;
  }

  eng::Connection escapes;
  std::vector<Actor*> escaped;
  std::vector<Vector3> escapedAt;
};

// To the nearest reachable exit: there it stands scared and, once standing, counts down; the
// escape is raised once, and the director lets the actor go.
TEST_F(RunAwayTest, RunsToTheNearestReachableExitAndEscapesOnce) {
  // In a straight line from the start at (2.5, 2.5) the penned exit is nearest, about 5.7 away
  // against 10 for `near`, so a choice by distance alone would fail here.
  const Vector3 penned{6.5f, 0, 6.5f};
  const Vector3 near{12.5f, 0, 2.5f};
  Pen(penned, 1);
  MakePoints({}, {}, {{17.5f, 0, 17.5f}, penned, near});
  // A Ref turns false once the object is destroyed, which the last check needs; a raw pointer
  // would dangle.
  eng::Ref<Actor> actor = Running(MakeRun(1.5f));
  float arrived = -1;
  float t = 0;
  while (escaped.empty() && t < 10) {
    Run(kFrame);
    t += kFrame;
    // Standing alone is not enough, since the actor may also stand before it sets off. Only the
    // first such frame is kept.
    if (arrived < 0 && actor->CurrentState() == Actor::State::Standing &&
        actor->GetMover()->PathReached())
      arrived = t;
  }
  ASSERT_EQ(escaped.size(), 1u);
  EXPECT_EQ(escaped[0], actor.Get());
  EXPECT_LT(Vector3::Distance(escapedAt[0], near), 0.2f);
  EXPECT_EQ(actor->GetCharacter()->animator->GetFloat("Stand_Type"), 3.0f);  // "Scared"
  ASSERT_GT(arrived, 0);
  EXPECT_NEAR(t - arrived, 1.5f, 2 * kFrame);
  Run(1);
  EXPECT_EQ(escaped.size(), 1u);
  EXPECT_FALSE(actor);  // the director destroys an escaped actor's object
}

// Where and when the actor escapes, by how the run is set up.
TEST_F(RunAwayTest, WhereAndWhenTheEscapeComes) {
  const Vector3 from{2.5f, 0, 2.5f};
  const Vector3 first{12.5f, 0, 2.5f};
  // `first` is 10 from the start and `second` 12, so reaching `second` in the authored case can't
  // be the nearest-exit choice.
  const Vector3 second{2.5f, 0, 14.5f};
  const Vector3 penned{15.5f, 0, 15.5f};
  struct Case {
    std::string name;
    std::vector<Vector3> exits;
    float disappearIn;
    bool findClosest;
    int authored;                 // index of the authored exit; -1: none
    std::vector<Vector3> endsAt;  // any of these
    float within;                 // seconds
  };
  const std::vector<Case> cases = {
      {"at once with no time to stand", {first}, 0, true, -1, {from}, kFrame},
      {"no path: escapes where it stands", {penned}, 0.5f, true, -1, {from}, 1},
      {"the authored exit, though farther", {first, second}, 0.5f, true, 1, {second}, 5},
      {"a random exit", {first, second}, 0.5f, false, -1, {first, second}, 5},
  };
  Pen(penned, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own exits, so the previous director goes first; the frame lets the
    // destruction take effect before new points are made.
    if (director != nullptr) eng::Destroy(director->GetGameObject());
    StepFrames(1);
    POIPoints* poip = MakePoints({}, {}, c.exits);
    auto run = MakeRun(c.disappearIn);
    run->findClosest = c.findClosest;
    if (c.authored >= 0) {
      run->predefinedExit = true;
      run->exit = poip->exits[static_cast<size_t>(c.authored)];
    }
    escaped.clear();
    escapedAt.clear();
    Running(std::move(run));
    // The small margin absorbs float error in t. With `within` at kFrame the loop runs for t = 0
    // and t = kFrame, two frames at most.
    for (float t = 0; escaped.empty() && t < c.within + 1e-3f; t += kFrame)
      Run(kFrame);
    ASSERT_EQ(escaped.size(), 1u);
    bool somewhere = false;
    for (const Vector3& place : c.endsAt)
      somewhere = somewhere || Vector3::Distance(escapedAt[0], place) < 0.2f;
    EXPECT_TRUE(somewhere) << escapedAt[0].x << ", " << escapedAt[0].z;
  }
}

// With no exit to run to the actor stays and never escapes, logged once.
TEST_F(RunAwayTest, WithNoExitTheActorStaysAndNeverEscapes) {
  struct Case {
    std::string name;
    bool authored;
    const char* logged;
  };
  const Case cases[] = {
      {"an authored exit not set", true, "Exit is not set! Enemy"},
      {"a level without exits", false, "No exits to run to! Enemy"},
  };
  MakePoints({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // With no time to stand, a run that had an exit would escape at once, so staying for two
    // seconds is down to the lack of one.
    auto run = MakeRun(0);
    run->predefinedExit = c.authored;
    // Taken before the move, as the actor's side owns the behaviour afterwards.
    RunAway* behaviour = run.get();
    Actor* actor = Running(std::move(run));
    // Another start of the same behaviour must not log the error again.
    behaviour->StartNext(*actor);
    Run(2);
    EXPECT_TRUE(escaped.empty());
    EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    eng::Destroy(actor->GetGameObject());
  }
}

}  // namespace
