#include "physics/Joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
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
    const Vector3 at = bob->Position();
    const float below = std::asin(std::clamp(2.0f - at.y, -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(below, c.lowestAngle, 5.0f);
    eng::Destroy(bob->GetGameObject());
    StepFrames(1);
  }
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
