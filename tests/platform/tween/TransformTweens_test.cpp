/*
 * Moves, turns, scales and punches a transform, and sends it along a curved path, checking where
 * it stands after a known time. The fixture makes a new object for each test, and the tweens write
 * straight to its transform while the engine is stepped. Where two tweens touch the same axis, the
 * one made later decides the result. The path class is also tested alone, since even speed and
 * waypoint reports rest on its length and point fractions.
 */
#include "tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "tween/CatmullRomPath.h"
#include "tween/Tweens.h"

namespace eng {
namespace {

class TransformTweensTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    transform = GameObject::Create("Thing")->GetTransform();
  }
  Transform* transform = nullptr;
};

TEST_F(TransformTweensTest, MovesScalesAndRotatesToTheirEnds) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetPosition({10, 0, 0});
  transform->SetParent(parent, false);
  // This is a world position, so under a parent at x = 10 the local x has to end at -10.
  // LocalMoveZ and ScaleY are made after Move and Scale and win on their own axis, which gives z =
  // 3 and a y scale of 5.
  TransformTweens::Move(*transform, {0, 1, 0}, 0.5f);
  TransformTweens::LocalMoveZ(*transform, 3.0f, 0.5f);
  TransformTweens::Scale(*transform, 2.0f, 0.5f);
  TransformTweens::ScaleY(*transform, 5.0f, 0.5f);
  TransformTweens::LocalRotate(*transform, Vector3(0, 90, 0), 0.5f);
  StepSeconds(1.0);
  EXPECT_TRUE(Vector3::Approximately(transform->Position(), {0, 1, 3}, 1e-4f));
  EXPECT_TRUE(Vector3::Approximately(transform->LocalScale(), {2, 5, 2}, 1e-4f));
  EXPECT_TRUE(Quaternion::Approximately(transform->LocalRotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(TransformTweensTest, RelativeMoveAddsToTheStart) {
  transform->SetLocalPosition({1, 2, 3});
  // The end is added to the start, so y goes from 2 to 32, and the zeros leave x and z at 1 and 3
  // instead of pulling them to 0.
  TransformTweens::LocalMove(*transform, {0, 30, 0}, 1.0f).SetRelative();
  StepSeconds(1.0);
  EXPECT_TRUE(Vector3::Approximately(transform->LocalPosition(), {1, 32, 3}, 1e-4f));
}

TEST_F(TransformTweensTest, EulerTurnsBeyond360OnlyWhenAsked) {
  Transform* other = GameObject::Create("Other")->GetTransform();
  TransformTweens::LocalRotate(*transform, Vector3(0, 720, 0), 1.0f, RotateMode::Beyond360)
      .SetEase(Ease::Linear);
  // In the default mode 720 degrees is the same orientation as 0, so there is nothing to turn.
  TransformTweens::LocalRotate(*other, Vector3(0, 720, 0), 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.25);  // 180 degrees of the two turns
  EXPECT_TRUE(
      Quaternion::Approximately(transform->LocalRotation(), Quaternion::Euler(0, 180, 0), 0.1f));
  EXPECT_TRUE(Quaternion::Approximately(other->LocalRotation(), Quaternion::identity(), 0.1f));
}

TEST_F(TransformTweensTest, IncrementalRelativeSpinKeepsTurning) {
  TransformTweens::LocalRotate(*transform, Vector3(0, 0, 90), 1.0f, RotateMode::Beyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Each loop starts where the last one ended, so two and a half loops of 90 degrees make 225.
  StepSeconds(2.5);
  EXPECT_TRUE(
      Quaternion::Approximately(transform->LocalRotation(), Quaternion::Euler(0, 0, 225), 0.1f));
}

TEST_F(TransformTweensTest, PunchScaleSwingsBothWaysAndReturns) {
  struct Case {
    float elasticity;
    bool goesBelowStart;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
    transform->SetLocalScale({2, 2, 2});
    TransformTweens::PunchScale(*transform, {0.5f, 0.5f, 0.5f}, 1.0f, 4, c.elasticity)
        .SetEase(Ease::Linear);
    float low = 2.0f;
    float high = 2.0f;
    // Only the first 59 of the 60 frames are sampled. The last is stepped on its own because it
    // must land on exactly the start scale.
    for (int frame = 0; frame < 59; ++frame) {
      StepFrames(1);
      low = std::min(low, transform->LocalScale().x);
      high = std::max(high, transform->LocalScale().x);
    }
    StepFrames(1);
    EXPECT_GT(high, 2.3f) << c.elasticity;
    // Elasticity 1 swings below the start and 0 stays above it; the margin of 0.01 keeps rounding
    // from counting as a swing.
    EXPECT_EQ(low < 1.99f, c.goesBelowStart) << c.elasticity;
    EXPECT_EQ(transform->LocalScale(), Vector3(2, 2, 2)) << c.elasticity;
  }
}

TEST_F(TransformTweensTest, PathReportsEachPointInOrderAsItPassesIt) {
  const std::vector<Vector3> waypoints{{0, 0, 10}, {10, 0, 10}, {10, 5, 20}};
  std::vector<int> reached;
  std::vector<Vector3> where;
  // Index 0 stands for the transform's own start position, so three waypoints give four reports,
  // and where[k + 1] belongs to waypoints[k].
  TransformTweens::Path(*transform, waypoints, 3.0f).SetEase(Ease::Linear).OnWaypoint([&](int i) {
    reached.push_back(i);
    where.push_back(transform->Position());
  });
  StepSeconds(3.0);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(where.size(), 4u);
  // Reported in the step that reaches the point, so at most one frame's travel past it.
  const float step =
      CatmullRomPath({{}, waypoints[0], waypoints[1], waypoints[2]}, 10).Length() / 180.0f;
  EXPECT_TRUE(Vector3::Approximately(where[0], Vector3(), step * 1.1f));
  for (size_t k = 0; k < waypoints.size(); ++k)
    EXPECT_TRUE(Vector3::Approximately(where[k + 1], waypoints[k], step * 1.1f)) << k;
  EXPECT_TRUE(Vector3::Approximately(transform->Position(), waypoints.back(), 1e-4f));
}

TEST(CatmullRomPathTest, PassesThroughItsPointsAtEvenSpeed) {
  // The points are unevenly spaced to show that fractions go by distance. The middle point lies at
  // 1/3, and half the way is x = 1.5, where counting by points would give 1.
  const CatmullRomPath line({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 20);
  EXPECT_NEAR(line.Length(), 3.0f, 1e-2f);
  EXPECT_NEAR(line.PointFraction(1), 1.0f / 3.0f, 1e-2f);
  EXPECT_NEAR(line.At(0.5f).x, 1.5f, 2e-2f);
  // Fractions outside 0 to 1 are held at the two ends.
  EXPECT_EQ(line.At(-1.0f), Vector3(0, 0, 0));
  EXPECT_EQ(line.At(2.0f), Vector3(3, 0, 0));
  // A single point makes a path without length, which must still give that point and a fraction of
  // 0.
  const CatmullRomPath still({{1, 1, 1}}, 10);
  EXPECT_EQ(still.At(0.5f), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(still.PointFraction(0), 0.0f);
}

TEST_F(TransformTweensTest, TweensOfADestroyedTransformStopWritingIt) {
  // No target is set here, so the helpers themselves have to tie their tweens to the life of the
  // transform.
  TransformTweens::Scale(*transform, 3.0f, 1.0f);
  TransformTweens::PunchScale(*transform, {1, 1, 1}, 1.0f);
  StepFrames(1);
  Destroy(transform->GetGameObject());
  StepSeconds(1.0);  // would touch freed memory under the sanitizer if a step reached it
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace eng
