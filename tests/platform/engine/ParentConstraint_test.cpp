#include "engine/ParentConstraint.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ParentConstraintTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    seat = eng::GameObject::Create("Seat")->GetTransform();
    rider = eng::GameObject::Create("Rider")->GetTransform();
    rider->SetPosition({5, 0, 0});
    constraint = rider->GetGameObject()->AddComponent<eng::ParentConstraint>();
  }

  eng::Transform* seat = nullptr;
  eng::Transform* rider = nullptr;
  eng::ParentConstraint* constraint = nullptr;
};

// While active the rider takes its source's pose every frame, without becoming its child; off,
// disabled or without live sources it stays where it was left.
TEST_F(ParentConstraintTest, TheRiderMovesAndTurnsWithItsSourceWhileActive) {
  constraint->AddSource(*seat);
  seat->SetPosition({1, 2, 3});
  StepFrames(1);
  ExpectNear(rider->Position(), {5, 0, 0});  // not active yet

  constraint->SetConstraintActive(true);
  seat->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  StepFrames(1);
  ExpectNear(rider->Position(), {1, 2, 3});
  ExpectNear(rider->Forward(), {1, 0, 0});
  EXPECT_EQ(rider->Parent(), nullptr);

  constraint->SetEnabled(false);
  seat->SetPosition({0, 0, 9});
  StepFrames(1);
  ExpectNear(rider->Position(), {1, 2, 3});
  constraint->SetEnabled(true);
  StepFrames(1);
  ExpectNear(rider->Position(), {0, 0, 9});

  constraint->SetConstraintActive(false);
  seat->SetPosition({7, 7, 7});
  StepFrames(1);
  ExpectNear(rider->Position(), {0, 0, 9});

  // The source's destroy waits for the end of the frame: the rider follows it that frame, then
  // stays where it was left.
  constraint->SetConstraintActive(true);
  eng::Destroy(seat->GetGameObject());
  StepFrames(2);
  ExpectNear(rider->Position(), {7, 7, 7});
}

// Sources blend by weight, weightless ones count for nothing, and the constraint's own weight
// blends the result with the rider's pose.
TEST_F(ParentConstraintTest, SourcesBlendByWeight) {
  eng::Transform* other = eng::GameObject::Create("Other")->GetTransform();
  other->SetPositionAndRotation({4, 0, 0}, Quaternion::Euler(0, 90, 0));
  eng::Transform* ignored = eng::GameObject::Create("Ignored")->GetTransform();
  ignored->SetPosition({100, 0, 0});
  EXPECT_EQ(constraint->AddSource(*seat, 1), 0);
  EXPECT_EQ(constraint->AddSource(*other, 3), 1);
  constraint->AddSource(*ignored, 0);
  constraint->SetConstraintActive(true);
  constraint->Apply();
  ExpectNear(rider->Position(), {3, 0, 0});
  EXPECT_NEAR(Quaternion::Angle(rider->Rotation(), Quaternion::Euler(0, 67.5f, 0)), 0, 0.01f);

  constraint->RemoveSource(1);
  constraint->RemoveSource(7);  // no such source
  EXPECT_EQ(constraint->SourceCount(), 2);
  rider->SetPosition({10, 0, 0});
  constraint->SetWeight(0.5f);
  constraint->Apply();
  ExpectNear(rider->Position(), {5, 0, 0});

  constraint->ClearSources();
  EXPECT_EQ(constraint->SourceCount(), 0);
  constraint->Apply();
  ExpectNear(rider->Position(), {5, 0, 0});
}

}  // namespace
