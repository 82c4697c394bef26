#include "world/WalkAround.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/Transform.h"
#include "world/ActorScene.h"
#include "world/Mover.h"

namespace {

using eng::Vector3;

class WalkAroundTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    MakeYard();
  }

  static Actor* Walking(std::unique_ptr<WalkAround> walk) {
    return StartWith(std::move(walk), {10.5f, 0, 10.5f});
  }
};

// The next point is never the last one while there are two or more; every point comes up.
TEST_F(WalkAroundTest, NeverPicksThePointItChoseLast) {
  for (const int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    std::vector<Vector3> places;
    for (int i = 0; i < count; ++i)
      places.push_back({2.5f + 5.0f * static_cast<float>(i), 0, 2.5f});
    MakePoints(places);
    WalkAround walk;
    std::set<int> seen;
    int last = walk.Index();
    for (int pick = 0; pick < 300; ++pick) {
      const Vector3 point = walk.GetPoint();
      const int index = walk.Index();
      EXPECT_EQ(point, places[static_cast<size_t>(index)]);
      if (count > 1) {
        EXPECT_NE(index, last) << pick;
      }
      seen.insert(index);
      last = index;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(count));
    eng::Destroy(director->GetGameObject());
    StepFrames(1);
  }
}

// The clock runs from the start: the first walk is re-aimed after waitTime; then each walk runs
// to its end, the actor stands waitTime in its pose, and walks on to another point.
TEST_F(WalkAroundTest, StandsAtEachPointThenWalksOn) {
  MakePoints({{2.5f, 0, 2.5f}, {17.5f, 0, 2.5f}, {17.5f, 0, 17.5f}, {2.5f, 0, 17.5f}});
  auto owned = std::make_unique<WalkAround>();
  owned->waitTime = 1.5f;
  owned->standAnimation = 7;
  Actor* actor = Walking(std::move(owned));
  Mover* mover = actor->GetMover();
  eng::Animator& animator = *actor->GetCharacter()->animator;

  Run(1.4f);
  ASSERT_EQ(actor->CurrentState(), Actor::State::Moving);
  const Vector3 first = mover->Waypoints().back();
  Run(0.2f);
  ASSERT_EQ(actor->CurrentState(), Actor::State::Moving);
  const Vector3 second = mover->Waypoints().back();
  EXPECT_NE(first, second);  // cut short and re-aimed

  float walked = 0;
  while (actor->CurrentState() != Actor::State::Standing && walked < 20) {
    Run(kFrame);
    walked += kFrame;
  }
  const Vector3 arrived = actor->GetTransform()->Position();
  EXPECT_LT(Vector3::Distance(arrived, second), 0.2f);
  Run(1.4f);
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
  EXPECT_EQ(actor->GetTransform()->Position(), arrived);
  EXPECT_FLOAT_EQ(animator.GetFloat("Stand_Type"), 7.0f);
  Run(0.2f);
  EXPECT_EQ(actor->CurrentState(), Actor::State::Moving);
  EXPECT_NE(mover->Waypoints().back(), second);
  EXPECT_FALSE(actor->GetCurrentBehaviour()->IsCompleted());
}

// A level without points: the actor stays where it is, logged once.
TEST_F(WalkAroundTest, WithoutPointsTheActorStays) {
  MakePoints({});
  Actor* actor = Walking(std::make_unique<WalkAround>());
  Run(5);
  actor->GetCurrentBehaviour()->StartNext(*actor);
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
  EXPECT_EQ(actor->GetTransform()->Position(), Vector3(10.5f, 0, 10.5f));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("No points to walk around! Enemy", eng::LogLevel::Error));
}

}  // namespace
