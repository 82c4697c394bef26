#include "nav/Seeker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "nav/PathSmoother.h"
#include "nav/Pathfinder.h"
#include "platform/nav/ScriptedProbe.h"
#include "support/EngineTest.h"

namespace {

using eng::Path;
using eng::Seeker;
using eng::Vector3;

// Asks its seeker for a path in its first update and notes the frames.
class Asker : public eng::Behaviour {
  ENG_OBJECT(Asker, eng::Behaviour)

 public:
  Vector3 target;
  int64_t askedIn = -1;
  int64_t answeredIn = -1;

  void Update() override {
    if (askedIn >= 0) return;
    askedIn = eng::Time::FrameCount();
    GetComponent<Seeker>()->StartPath(Vector3{0.5f, 0, 0.5f}, {target}, [this](const Path&) {
      answeredIn = eng::Time::FrameCount();
    });
  }
};

class SeekerTest : public test::EngineTest {
 protected:
  // The world: a wall across the middle with a gap at its right end.
  void SetUp() override {
    test::EngineTest::SetUp();
    MakeWorld({"......", "......", "#####.", "......"});
  }

  eng::Pathfinder* MakeWorld(std::vector<std::string> rows) {
    auto probe = std::make_unique<test::ScriptedProbe>(std::move(rows));
    auto* pathfinder = eng::GameObject::Create("World")->AddComponent<eng::Pathfinder>();
    pathfinder->grid = probe->Settings();
    pathfinder->SetProbe(std::move(probe));
    pathfinder->Scan();
    return pathfinder;
  }

  Seeker* MakeSeeker() { return eng::GameObject::Create("Actor")->AddComponent<Seeker>(); }

  // Starts a request that counts its answers into `answers` and keeps the last one in `last`.
  void Ask(Seeker* seeker, Vector3 start, std::vector<Vector3> targets) {
    seeker->StartPath(start, std::move(targets), [this](const Path& p) {
      ++answers;
      last = p;
    });
  }

  int answers = 0;
  Path last;
};

TEST_F(SeekerTest, AnswersOnALaterFrame) {
  Seeker* seeker = MakeSeeker();
  Ask(seeker, {0.5f, 0, 0.5f}, {{0.5f, 0, 3.5f}});
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(seeker->IsDone());
  StepFrames(1);
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(seeker->IsDone());
  EXPECT_FALSE(last.error);
  ASSERT_GE(last.vectorPath.size(), 2u);
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.front(), {0.5f, 0, 0.5f}));
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.back(), {0.5f, 0, 3.5f}));
  // To the gap at the wall's right end (one diagonal, four straight), through it, and back along
  // the bottom row.
  EXPECT_EQ(last.cost, 1414u + 4000 + 2000 + 5000);
  StepFrames(3);
  EXPECT_EQ(answers, 1);
}

TEST_F(SeekerTest, ARequestFromAnUpdateIsAnsweredTheFrameAfter) {
  // The seeker updates before one asker and after the other: both wait one frame.
  auto* early = eng::GameObject::Create("Early");
  auto* first = early->AddComponent<Asker>();
  early->AddComponent<Seeker>();
  auto* late = eng::GameObject::Create("Late");
  late->AddComponent<Seeker>();
  auto* second = late->AddComponent<Asker>();
  first->target = second->target = {5.5f, 0, 0.5f};
  StepFrames(3);
  EXPECT_EQ(first->answeredIn, first->askedIn + 1);
  EXPECT_EQ(second->answeredIn, second->askedIn + 1);
}

TEST_F(SeekerTest, AReplacedOrCancelledRequestNeverCallsBack) {
  Seeker* seeker = MakeSeeker();
  int replaced = 0;
  seeker->StartPath({0.5f, 0, 0.5f}, {{5.5f, 0, 0.5f}}, [&](const Path&) { ++replaced; });
  Ask(seeker, {0.5f, 0, 0.5f}, {{5.5f, 0, 1.5f}});
  StepFrames(2);
  EXPECT_EQ(replaced, 0);
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.back(), {5.5f, 0, 1.5f}));

  Ask(seeker, {0.5f, 0, 0.5f}, {{5.5f, 0, 0.5f}});
  seeker->Cancel();
  EXPECT_TRUE(seeker->IsDone());
  StepFrames(2);
  EXPECT_EQ(answers, 1);
}

TEST_F(SeekerTest, TheCallbackMayAskAgain) {
  Seeker* seeker = MakeSeeker();
  std::vector<int64_t> frames;
  seeker->StartPath({0.5f, 0, 0.5f}, {{5.5f, 0, 0.5f}}, [&](const Path&) {
    frames.push_back(eng::Time::FrameCount());
    seeker->StartPath({5.5f, 0, 0.5f}, {{0.5f, 0, 0.5f}},
                      [&](const Path&) { frames.push_back(eng::Time::FrameCount()); });
  });
  StepFrames(4);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SeekerTest, EndsSnapToTheNearestWalkableNodes) {
  Seeker* seeker = MakeSeeker();
  // The start stands inside the wall, the target off the grid's edge.
  Ask(seeker, {1.5f, 0, 2.4f}, {{0.5f, 0, 9.0f}});
  StepFrames(1);
  ASSERT_EQ(answers, 1);
  ASSERT_FALSE(last.error);
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.front(), {1.5f, 0, 1.5f}));
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.back(), {0.5f, 0, 3.5f}));
}

TEST_F(SeekerTest, TakesTheTargetCheapestByPathAndSaysWhichItWas) {
  Seeker* seeker = MakeSeeker();
  // Off the graph entirely (no node within reach), just behind the wall (close but a long way
  // round), and along the top row (farther, but straight there).
  seeker->maxSnapDistance = 2.0f;
  Ask(seeker, {0.5f, 0, 1.5f}, {{40.0f, 0, 40.0f}, {0.5f, 0, 3.5f}, {4.5f, 0, 0.5f}});
  StepFrames(1);
  ASSERT_EQ(answers, 1);
  ASSERT_FALSE(last.error);
  EXPECT_EQ(last.targetIndex, 2);
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.back(), {4.5f, 0, 0.5f}));
}

TEST_F(SeekerTest, FailuresAnswerWithAnError) {
  Seeker* seeker = MakeSeeker();
  // A target walled off from the start.
  MakeWorld({"..#..", "..#..", "..#.."});
  Ask(seeker, {0.5f, 0, 0.5f}, {{4.5f, 0, 0.5f}});
  StepFrames(1);
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(last.error);
  EXPECT_FALSE(last.errorLog.empty());
  EXPECT_TRUE(last.vectorPath.empty());

  // No graph at all.
  for (auto* world : eng::GameObject::FindObjectsOfType<eng::Pathfinder>())
    world->SetEnabled(false);
  EXPECT_EQ(eng::Pathfinder::Active(), nullptr);
  Ask(seeker, {0.5f, 0, 0.5f}, {{1.5f, 0, 0.5f}});
  StepFrames(1);
  ASSERT_EQ(answers, 2);
  EXPECT_TRUE(last.error);
}

// Whether a search could succeed, asked at once: ends snap as a request's do, areas decide.
TEST_F(SeekerTest, IsPathPossibleSnapsBothEndsAndComparesAreas) {
  Seeker* seeker = MakeSeeker();
  EXPECT_TRUE(seeker->IsPathPossible({0.5f, 0, 0.5f}, {0.5f, 0, 3.5f})) << "round the wall";
  EXPECT_TRUE(seeker->IsPathPossible({1.5f, 0, 2.4f}, {0.5f, 0, 3.5f})) << "from inside the wall";
  MakeWorld({"..#..", "..#..", "..#.."});
  EXPECT_FALSE(seeker->IsPathPossible({0.5f, 0, 0.5f}, {4.5f, 0, 0.5f})) << "walled off";
  EXPECT_TRUE(seeker->IsPathPossible({0.5f, 0, 0.5f}, {1.5f, 0, 2.5f})) << "same side";
  for (auto* world : eng::GameObject::FindObjectsOfType<eng::Pathfinder>())
    world->SetEnabled(false);
  EXPECT_FALSE(seeker->IsPathPossible({0.5f, 0, 0.5f}, {1.5f, 0, 0.5f})) << "no graph";
  EXPECT_EQ(answers, 0);
}

TEST_F(SeekerTest, TheLastEnabledPathfinderIsActiveAndUpdatesFollowIt) {
  eng::Pathfinder* open = MakeWorld({"...", "...", "..."});
  EXPECT_EQ(eng::Pathfinder::Active(), open);
  // An update over the whole world with nothing changed keeps it open.
  eng::Pathfinder::UpdateGraphs(eng::Bounds({1.5f, 0, 1.5f}, {3, 1, 3}));
  EXPECT_TRUE(open->Graph().IsPathPossible(0, 8));
  open->SetEnabled(false);
  ASSERT_NE(eng::Pathfinder::Active(), nullptr);
  EXPECT_EQ(eng::Pathfinder::Active()->Graph().Width(), 6);
}

TEST_F(SeekerTest, AnEnabledSmootherOnTheObjectSmoothsThePath) {
  Seeker* seeker = MakeSeeker();
  auto* smoother = seeker->GetGameObject()->AddComponent<eng::PathSmoother>();
  smoother->strength = 0.5f;
  smoother->iterations = 3;
  smoother->maxSegmentLength = 0.2f;
  Ask(seeker, {0.5f, 0, 0.5f}, {{0.5f, 0, 3.5f}});
  StepFrames(1);
  ASSERT_FALSE(last.error);
  EXPECT_GT(last.vectorPath.size(), last.nodes.size() * 4);
  EXPECT_TRUE(Vector3::Approximately(last.vectorPath.back(), {0.5f, 0, 3.5f}));

  smoother->SetEnabled(false);
  Ask(seeker, {0.5f, 0, 0.5f}, {{0.5f, 0, 3.5f}});
  StepFrames(1);
  EXPECT_EQ(last.vectorPath.size(), last.nodes.size());
}

}  // namespace

ENG_REGISTER(Asker)
