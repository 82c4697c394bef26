#include "physics/Joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/CharacterJoint.h"
#include "physics/HingeJoint.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Rigidbody;
using eng::Vector3;

class JointTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }

  // A ball hanging from `anchor` (in its own space) of its object.
  template <class J>
  static J* Hang(Rigidbody* body, const Vector3& anchor, Rigidbody* connected = nullptr) {
    // Damped, so it comes to rest within a test.
    body->SetDrag(3);
    body->SetAngularDrag(3);
    auto* joint = body->GetGameObject()->AddComponent<J>();
    joint->anchor = anchor;
    joint->axis = Vector3::forward();
    joint->connectedBody = connected;
    return joint;
  }

  // Degrees that `to` lies below the level of `from`, a metre away.
  static float DegreesBelow(const Vector3& from, const Vector3& to) {
    return std::asin(std::clamp(from.y - to.y, -1.0f, 1.0f)) * 57.29578f;
  }
};

// A body held by its anchor swings down but keeps its distance to the anchor, whatever holds it:
// the world, or a heavy body.
TEST_F(JointTest, AJointedBodyKeepsItsDistanceFromTheAnchor) {
  Rigidbody* bob = test::Body(test::Ball("Bob", {1, 2, 0}, 0.1f));
  eng::HingeJoint* hinge = Hang<eng::HingeJoint>(bob, {-1, 0, 0});
  StepSeconds(1.0);
  EXPECT_TRUE(hinge->InWorld());
  const Vector3 at = bob->Position();
  EXPECT_NEAR(Vector3::Distance(at, {0, 2, 0}), 1.0f, 0.02f);
  // It swung down about the hinge's axis, staying in the plane z = 0.
  EXPECT_LT(at.y, 1.8f);
  EXPECT_NEAR(at.z, 0.0f, 0.01f);
}

// A character joint lets its body swing only as far as the swing limits allow.
TEST_F(JointTest, SwingLimitsHoldTheBodyBack) {
  struct Case {
    float swing;
    float lowestAngle;  // degrees below the horizontal the bob may reach
  };
  for (const Case c : {Case{20, 20}, Case{60, 60}}) {
    SCOPED_TRACE(c.swing);
    Rigidbody* bob = test::Body(test::Ball("Bob", {1, 2, 0}, 0.1f));
    auto* joint = Hang<eng::CharacterJoint>(bob, {-1, 0, 0});
    // Twist about x (the arm), swing about y (sideways) and z (up and down).
    joint->axis = Vector3::right();
    joint->swingAxis = Vector3::up();
    joint->swing1Limit = c.swing;
    joint->swing2Limit = c.swing;
    StepSeconds(4.0);
    EXPECT_NEAR(DegreesBelow({0, 2, 0}, bob->Position()), c.lowestAngle, 5.0f);
    eng::Destroy(bob->GetGameObject());
    StepFrames(1);
  }
}

// A hinge's limits are not symmetric: a bob held out level swings down to its limit on the side
// its limits allow, and is held up past the level by a limit above it.
TEST_F(JointTest, HingeLimitsHoldOnTheirOwnSide) {
  struct Case {
    float min;
    float max;
    float lowestAngle;  // degrees below the horizontal the bob comes to rest at
  };
  for (const Case c : {Case{0, 30, 30}, Case{-30, 0, 0}, Case{-50, -10, -10}}) {
    SCOPED_TRACE(c.min);
    Rigidbody* bob = test::Body(test::Ball("Bob", {1, 2, 0}, 0.1f));
    auto* hinge = Hang<eng::HingeJoint>(bob, {-1, 0, 0});
    hinge->useLimits = true;
    hinge->min = c.min;
    hinge->max = c.max;
    StepSeconds(4.0);
    EXPECT_NEAR(DegreesBelow({0, 2, 0}, bob->Position()), c.lowestAngle, 6.0f);
    EXPECT_NEAR(Vector3::Distance(bob->Position(), {0, 2, 0}), 1.0f, 0.04f);
    EXPECT_TRUE(bob->IsSleeping());
    eng::Destroy(bob->GetGameObject());
    StepFrames(1);
  }
}

// An arm of two limbs held out level by the world: each joint holds its limb back near its swing
// limit (the solver lets a chain sag some degrees past), the second one turned on from the
// first, and the arm comes to rest there and sleeps.
TEST_F(JointTest, AnArmOfLimbsRestsAtItsLimits) {
  Rigidbody* upper = test::Body(test::Ball("Upper", {1, 2, 0}, 0.1f));
  Rigidbody* lower = test::Body(test::Ball("Lower", {2, 2, 0}, 0.1f));
  for (auto [limb, connected] :
       {std::pair{upper, static_cast<Rigidbody*>(nullptr)}, std::pair{lower, upper}}) {
    auto* joint = Hang<eng::CharacterJoint>(limb, {-1, 0, 0}, connected);
    joint->axis = Vector3::right();
    joint->swingAxis = Vector3::up();
    joint->swing1Limit = 15;
    joint->swing2Limit = 15;
  }
  StepSeconds(5.0);
  const Vector3 elbow = upper->Position();
  const Vector3 hand = lower->Position();
  const float shoulder = DegreesBelow({0, 2, 0}, elbow);
  EXPECT_GT(shoulder, 14.0f);
  EXPECT_LT(shoulder, 27.0f);
  const float wrist = DegreesBelow(elbow, hand);
  EXPECT_GT(wrist, 29.0f);
  EXPECT_LT(wrist, 50.0f);
  EXPECT_NEAR(Vector3::Distance(hand, elbow), 1.0f, 0.04f);
  EXPECT_TRUE(upper->IsSleeping());
  EXPECT_TRUE(lower->IsSleeping());
}

// Limbs dropped on the ground come to rest lying there, still jointed, and fall asleep.
TEST_F(JointTest, JointedLimbsComeToRestOnTheGround) {
  test::Ground();
  Rigidbody* hips = test::Body(test::Box("Hips", {0, 1, 0}, {0.3f, 0.3f, 0.3f}));
  Rigidbody* leg = test::Body(test::Box("Leg", {0.5f, 1, 0}, {0.5f, 0.3f, 0.3f}));
  auto* joint = leg->GetGameObject()->AddComponent<eng::CharacterJoint>();
  joint->anchor = {-0.5f, 0, 0};
  joint->axis = Vector3::right();
  joint->connectedBody = hips;
  StepSeconds(4.0);
  for (Rigidbody* body : {hips, leg}) {
    EXPECT_NEAR(body->Position().y, 0.15f, 0.02f);
    EXPECT_LT(Vector3::Distance(body->Position(), {0.25f, 0.15f, 0}), 1.0f);
    EXPECT_TRUE(body->IsSleeping());
  }
  EXPECT_NEAR(Vector3::Distance(hips->Position(), leg->Position()), 0.5f, 0.03f);
}

// A limb knocked a right angle about the swing axis, where the joint's turn axes fold into one,
// stays finite and is brought back within its limits, still on its anchor.
TEST_F(JointTest, ALimbKnockedARightAngleComesBack) {
  Rigidbody* bob = test::Body(test::Ball("Bob", {1, 2, 0}, 0.1f));
  auto* joint = Hang<eng::CharacterJoint>(bob, {-1, 0, 0});
  joint->axis = Vector3::right();
  joint->swingAxis = Vector3::up();
  StepFrames(1);
  bob->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
  StepSeconds(4.0);
  const Vector3 at = bob->Position();
  ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_NEAR(Vector3::Distance(at, {0, 2, 0}), 1.0f, 0.04f);
  EXPECT_LT(DegreesBelow({0, 2, 0}, at), 45.0f);
}

// Two kinematic bodies need no joint in the world; it joins when one of them is let go, and
// leaves without harm when its connected body is destroyed.
TEST_F(JointTest, JoinsOnlyWithAMovingBodyAndLeavesWithItsBodies) {
  Rigidbody* anchor = test::Body(test::Ball("Anchor", {0, 2, 0}, 0.1f));
  anchor->SetIsKinematic(true);
  Rigidbody* bob = test::Body(test::Ball("Bob", {1, 2, 0}, 0.1f));
  bob->SetIsKinematic(true);
  auto* joint = Hang<eng::HingeJoint>(bob, {-1, 0, 0}, anchor);
  StepFrames(2);
  EXPECT_FALSE(joint->InWorld());

  bob->SetIsKinematic(false);
  StepSeconds(3.0);
  EXPECT_TRUE(joint->InWorld());
  EXPECT_NEAR(Vector3::Distance(bob->Position(), anchor->Position()), 1.0f, 0.02f);

  eng::Destroy(anchor->GetGameObject());
  StepFrames(2);
  EXPECT_FALSE(joint->InWorld());
  const float before = bob->Position().y;
  StepSeconds(0.5);
  EXPECT_LT(bob->Position().y, before - 0.5f);  // falling freely now
}

}  // namespace
