#include "world/Patrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/DebugDraw.h"
#include "engine/Transform.h"
#include "world/ActorScene.h"
#include "world/GoTo.h"
#include "world/Mover.h"
#include "world/StartRunning.h"
#include "world/StopRunning.h"
#include "world/Wait.h"

namespace {

using eng::Vector3;

std::unique_ptr<GoTo<Vector3>> GoToPoint(const Vector3& point) {
  auto go = std::make_unique<GoTo<Vector3>>();
  go->position = point;
  return go;
}

std::unique_ptr<Wait> WaitFor(float time) {
  auto wait = std::make_unique<Wait>();
  wait->time = time;
  return wait;
}

class PatrolTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    MakeYard();
    MakePoints({});
  }

  // An actor on a patrol of `route`, its AI started.
  Actor* Patrolling(std::vector<std::unique_ptr<BaseBehaviour>> route) {
    auto owned = std::make_unique<Patrol>();
    owned->route = std::move(route);
    patrol = owned.get();
    return StartWith(std::move(owned), {10.5f, 0, 10.5f});
  }

  Patrol* patrol = nullptr;
};

// GoTo A, Wait, GoTo B, Wait: the route is walked in order, round and round, never completing;
// each wait starts where its GoTo arrived.
TEST_F(PatrolTest, WalksItsRouteInOrderAndLoops) {
  const Vector3 a{3.5f, 0, 3.5f};
  const Vector3 b{16.5f, 0, 3.5f};
  std::vector<std::unique_ptr<BaseBehaviour>> route;
  route.push_back(GoToPoint(a));
  route.push_back(WaitFor(1));
  route.push_back(GoToPoint(b));
  route.push_back(WaitFor(1));
  Actor* actor = Patrolling(std::move(route));

  struct Visit {
    int index;
    Vector3 at;
  };
  std::vector<Visit> visits;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    const int before = patrol->Index();
    Run(kFrame);
    if (patrol->Index() != before)
      visits.push_back({patrol->Index(), actor->GetTransform()->Position()});
  }
  ASSERT_GE(visits.size(), 8u);  // two rounds at least
  for (size_t i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(visits[i].index, static_cast<int>((i + 1) % 4));
    // Leaving a GoTo: at its point; leaving a wait: still there.
    const Vector3 expected = (visits[i].index == 1 || visits[i].index == 2) ? a : b;
    EXPECT_LT(Vector3::Distance(visits[i].at, expected), 0.2f);
  }
  EXPECT_EQ(actor->BehaviourIndex(Actor::MentalState::Calm), 0);
  EXPECT_FALSE(patrol->IsCompleted());
}

// Behaviours whose done flag stays set still act each time they are reached: the walk to A is
// run, the walk to B walked, in every round.
TEST_F(PatrolTest, ARevisitedBehaviourActsAgain) {
  std::vector<std::unique_ptr<BaseBehaviour>> route;
  route.push_back(std::make_unique<StartRunning>());
  route.push_back(GoToPoint({3.5f, 0, 10.5f}));
  route.push_back(std::make_unique<StopRunning>());
  route.push_back(GoToPoint({17.5f, 0, 10.5f}));
  Actor* actor = Patrolling(std::move(route));
  std::vector<float> speeds;  // of each walk, as it starts
  bool moving = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Run(kFrame);
    const bool now = actor->CurrentState() == Actor::State::Moving;
    if (now && !moving) speeds.push_back(actor->GetMover()->Speed());
    moving = now;
  }
  ASSERT_GE(speeds.size(), 4u);
  for (size_t i = 0; i < speeds.size(); ++i)
    EXPECT_FLOAT_EQ(speeds[i], i % 2 == 0 ? 6.0f : 4.0f) << i;
}

// An empty route (authoring left it so) is logged once and leaves the actor standing.
TEST_F(PatrolTest, AnEmptyRouteStaysAndLogsOnce) {
  Actor* actor = Patrolling({});
  EXPECT_FALSE(patrol->IsValid());
  patrol->StartNext(*actor);
  actor->GetMover()->onPathEnded.Raise();
  Run(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Patrol route is empty! Enemy", eng::LogLevel::Error));
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
  EXPECT_EQ(actor->GetCurrentBehaviour(), patrol);
}

// The level editor draws the route as arrows leg by leg in the patrol's colour; a wait adds no
// leg, and the route ends at its last point.
TEST_F(PatrolTest, TheRouteIsDrawnAsOneArrowALeg) {
  Patrol drawn;
  drawn.route.push_back(GoToPoint({1, 0, 0}));
  drawn.route.push_back(WaitFor(1));
  drawn.route.push_back(GoToPoint({1, 0, 4}));
  drawn.debugColor = eng::Color::red();
  eng::DebugDraw::Clear();
  EXPECT_EQ(drawn.DrawGizmos({0, 0, 0}, eng::Color::white()), Vector3(1, 0, 4));
  for (const eng::DebugLine& line : eng::DebugDraw::Lines()) {
    EXPECT_EQ(line.color, eng::Color::red());
    EXPECT_TRUE(line.gizmo);
  }
  const auto& lines = eng::DebugDraw::Lines();
  ASSERT_EQ(lines.size(), 10u) << "two arrows, each a shaft and four head rays";
  EXPECT_EQ(lines[0].from, Vector3(0, 0, 0));
  EXPECT_EQ(lines[0].to, Vector3(1, 0, 0));
  EXPECT_EQ(lines[5].from, Vector3(1, 0, 0));
  EXPECT_EQ(lines[5].to, Vector3(1, 0, 4));
}

}  // namespace
