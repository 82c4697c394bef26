#include "world/Mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "nav/Seeker.h"
#include "world/ActorScene.h"

namespace {

using eng::Vector3;

class MoverTest : public test::ActorScene {
 protected:
  void SetUp() override {
    test::ActorScene::SetUp();
    MakeYard(12);
  }

  Mover* MakeMover(const Vector3& at) {
    eng::GameObject* g = eng::GameObject::Create("Walker");
    g->GetTransform()->SetPosition(at);
    g->AddComponent<eng::Seeker>();
    auto* mover = g->AddComponent<Mover>();
    mover->onPathFound.Subscribe([this] { ++found; });
    mover->onPathEnded.Subscribe([this] { ++ended; });
    return mover;
  }

  int found = 0;
  int ended = 0;
};

// A path ends once; the mover then stands until it is given another.
TEST_F(MoverTest, APathEndsOnceAndTheMoverStops) {
  Mover* mover = MakeMover({1.5f, 0, 1.5f});
  mover->SetSpeed(4);
  mover->SetSearchOptions({{8.5f, 0, 1.5f}, {1.5f, 0, 9.5f}});
  StepFrames(2);
  ASSERT_EQ(found, 1);
  for (int i = 0; i < 240; ++i)
    mover->GameUpdate(1.0f / 60.0f);
  EXPECT_EQ(ended, 1);
  const Vector3 at = mover->GetTransform()->Position();
  EXPECT_LT(Vector3::Distance(at, {8.5f, 0, 1.5f}), 0.15f);  // the nearer target
  for (int i = 0; i < 60; ++i)
    mover->GameUpdate(1.0f / 60.0f);
  EXPECT_EQ(mover->GetTransform()->Position(), at);
  EXPECT_EQ(ended, 1);
}

// No path, an empty answer included, is "Path not found!": the path ends with no waypoint walked.
TEST_F(MoverTest, NoPathEndsThePathAtOnce) {
  Wall("Wall", {6, 1, 6}, {1, 2, 12});
  pathfinder->Scan();
  Mover* mover = MakeMover({2.5f, 0, 2.5f});
  mover->SetSearchOptions({{10.5f, 0, 2.5f}});
  StepFrames(2);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(log.Contains("Path not found!", eng::LogLevel::Warning));
  EXPECT_FALSE(mover->HasPath());
  mover->GameUpdate(0.1f);
  EXPECT_EQ(mover->GetTransform()->Position(), (Vector3{2.5f, 0, 2.5f}));
}

// A request from a spot that is not walkable starts at the nearest walkable node.
TEST_F(MoverTest, ASearchFromABlockedSpotStartsAtTheNearestWalkableNode) {
  Wall("Crate", {3.5f, 1, 3.5f}, {1, 2, 1});
  pathfinder->Scan();
  Mover* mover = MakeMover({3.5f, 0, 3.5f});
  mover->SetSearchOptions({{8.5f, 0, 3.5f}});
  StepFrames(2);
  ASSERT_EQ(found, 1);
  const Vector3 first = mover->Waypoints().front();
  EXPECT_GT(Vector3::Distance(first, {3.5f, 0, 3.5f}), 0.5f);
  EXPECT_LT(Vector3::Distance(first, {3.5f, 0, 3.5f}), 1.5f);
}

// Turning towards no direction at all leaves the rotation as it is, never NaN.
TEST_F(MoverTest, TurningTowardsNothingKeepsTheRotation) {
  Mover* mover = MakeMover({1.5f, 0, 1.5f});
  const eng::Quaternion before = eng::Quaternion::Euler(0, 30, 0);
  mover->GetTransform()->SetRotation(before);
  for (const Vector3 direction : {Vector3::zero(), Vector3{0, 1e-7f, 0}}) {
    mover->LookAt(0.1f, direction, 1.0f);
    const eng::Quaternion q = mover->GetTransform()->Rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_TRUE(eng::Quaternion::Approximately(q, before));
  }
  mover->LookAt(10.0f, Vector3::right(), 1.0f);
  EXPECT_NEAR(mover->GetTransform()->EulerAngles().y, 90.0f, 0.5f);
}

}  // namespace
