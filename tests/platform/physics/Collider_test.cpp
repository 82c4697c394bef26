/*
 * Checks that physics queries and collider properties agree with the scene as it stands at the
 * moment of asking. Many of the tests change a transform, a shape or an enabled flag, then send a
 * ray down through Below and compare the name of the object it meets. Some changes are probed at
 * once and others after StepFrames has run the world's own step, since a change has to show either
 * way. The rest read WorldBounds, ClosestPoint and AttachedRigidbody directly, or search the
 * fixture's log for the message that a refused or doubtful setting leaves.
 */
#include "physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Physics;
using eng::RaycastHit;
using eng::Vector3;

using ColliderTest = test::EngineTest;

// The collider the downward ray at (x, z) meets first, or "".
std::string Below(float x, float z) {
  RaycastHit hit;
  // The ray runs from y = 10 to y = -90, so a collider must have its top below 10 to be met from
  // outside. An empty name therefore means nothing lies in that column.
  if (!Physics::Raycast({x, 10, z}, Vector3::down(), hit, 100)) return "";
  return hit.collider->Name();
}

// The changes build on each other, each starting from the transform the last one left, and no
// frame is stepped between a change and its query.
TEST_F(ColliderTest, QueriesSeeTheColliderWhereItsTransformIsNow) {
  auto* box = test::Box("Box", {0, 0, 0});
  eng::Transform* t = box->GetTransform();
  struct Change {
    const char* what;
    std::function<void()> apply;
    Vector3 probe;
  };
  const Change changes[] = {
      {"moved",
       [t] {
         t->SetPosition({3, 0, 0});
       },
       {3, 0, 0}},
      {"turned",
       [t] {
         // Stretched to 4 along its own x and then turned 90 degrees about y, a unit box at x = 3
         // reaches from z = -2 to z = 2. The probe at z = 1.8 hits only if both the scale and the
         // turn have arrived, as either alone leaves the box ending at z = 0.5.
         t->SetLocalScale({4, 1, 1});
         t->SetEulerAngles({0, 90, 0});
       },
       {3, 0, 1.8f}},
      {"scaled",
       [t] {
         t->SetLocalScale({1, 1, 1});
         t->SetEulerAngles({0, 0, 0});
       },
       {3, 0, 0}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_EQ(Below(c.probe.x, c.probe.z), "Box");
  }
  // Back at scale 1 the box ends at z = 0.5, so the probe that hit while it was turned now misses,
  // and so does one at the place it first stood.
  EXPECT_EQ(Below(3, 1.8f), "");
  EXPECT_EQ(Below(0, 0), "");
}

TEST_F(ColliderTest, ReparentingCarriesTheColliderWithItsNewParent) {
  auto* box = test::Box("Box", {0, 0, 0});
  eng::GameObject* holder = test::Spawn("Holder", {5, 0, 0});
  // Passing false keeps the local position instead of the world one, so the box at local zero
  // jumps to its holder at x = 5.
  box->GetTransform()->SetParent(holder->GetTransform(), false);
  EXPECT_EQ(Below(5, 0), "Box");
  holder->GetTransform()->SetPosition({-5, 0, 0});
  EXPECT_EQ(Below(-5, 0), "Box");
  EXPECT_EQ(Below(5, 0), "");
}

// The world syncs only what changed since the last step; each kind of change must still reach it,
// however far up the hierarchy it was made.
TEST_F(ColliderTest, StepsSeeEveryChangeMadeBetweenThem) {
  // The prop's world x is the sum of the offsets along level, group and prop, and the expected
  // values in the table below follow from that.
  eng::GameObject* level = test::Spawn("Level", {0, 0, 0});
  eng::GameObject* group = test::Spawn("Group", {0, 0, 0}, 0, level->GetTransform());
  eng::GameObject* prop = test::Spawn("Prop", {0, 0, 0}, 0, group->GetTransform());
  auto* box = prop->AddComponent<eng::BoxCollider>();
  auto* second = prop->AddComponent<eng::BoxCollider>();
  test::Box("Other", {-20, 0, 0});
  struct Change {
    const char* what;
    std::function<void()> apply;
    float x;
  };
  const Change changes[] = {
      {"the level root moved",
       [&] {
         level->GetTransform()->SetPosition({4, 0, 0});
       },
       4},
      {"one of its two colliders goes as the object moves",
       [&] {
         // The object keeps one collider, which must still follow it: 4 from the level plus 2 from
         // the prop gives 6.
         eng::Destroy(second);
         prop->GetTransform()->SetLocalPosition({2, 0, 0});
       },
       6},
      {"a body comes on the group, then goes as the group moves",
       [&] {
         // The body has to be stepped and seen attached first, or destroying it would leave
         // nothing for the world to undo. SetPosition is in world space, so the group lands at 1
         // although the level is at 4, and the prop's local 2 makes 3.
         auto* body = group->AddComponent<eng::Rigidbody>();
         body->SetIsKinematic(true);
         StepFrames(2);
         EXPECT_EQ(box->AttachedRigidbody(), body);
         eng::Destroy(body);
         group->GetTransform()->SetPosition({1, 0, 0});
       },
       3},
      {"moved and disabled then enabled in one frame",
       [&] {
         // The collider ends the frame enabled, as it began, so only the move between the two
         // calls tells the states apart. With the prop at local zero its x is the group's 1.
         box->SetEnabled(false);
         prop->GetTransform()->SetLocalPosition({0, 0, 0});
         box->SetEnabled(true);
       },
       1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // Two frames before the change leave nothing pending from the previous one, so the collider
    // can get to its new place only through this change.
    StepFrames(2);
    c.apply();
    StepFrames(2);
    EXPECT_EQ(Below(c.x, 0), "Prop");
    // After the third change this shows that the destroyed body is no longer reported.
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(test::Near(box->WorldBounds().center, {c.x, 0, 0}));
  }
  // The ray goes down at x = 1, where the last change left the prop, so a miss can only come from
  // the new trigger flag.
  box->SetIsTrigger(true);
  StepFrames(1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({1, 10, 0}, Vector3::down(), hit, 100,
                                Physics::kDefaultRaycastLayers,
                                eng::QueryTriggerInteraction::Ignore));
  EXPECT_EQ(Below(-20, 0), "Other");
}

// Either flag alone takes the box out of queries and brings it back, with no step in between.
TEST_F(ColliderTest, OnlyEnabledCollidersOfActiveObjectsAreInTheWorld) {
  auto* box = test::Box("Box", {0, 0, 0});
  box->SetEnabled(false);
  EXPECT_EQ(Below(0, 0), "");
  box->SetEnabled(true);
  EXPECT_EQ(Below(0, 0), "Box");
  box->GetGameObject()->SetActive(false);
  EXPECT_EQ(Below(0, 0), "");
  box->GetGameObject()->SetActive(true);
  EXPECT_EQ(Below(0, 0), "Box");

  // Disabled before its object first wakes: never in the world.
  eng::GameObject* sleeping = test::Spawn("Sleeping", {4, 0, 0});
  sleeping->SetActive(false);
  sleeping->AddComponent<eng::BoxCollider>()->SetEnabled(false);
  sleeping->SetActive(true);
  EXPECT_EQ(Below(4, 0), "");

  // Destruction waits for the end of the frame.
  eng::Destroy(box->GetGameObject());
  EXPECT_EQ(Below(0, 0), "Box");
  StepFrames(1);
  EXPECT_EQ(Below(0, 0), "");
}

// The cases run in order on three shared colliders, so each expected box includes what the earlier
// cases did to the same collider.
TEST_F(ColliderTest, WorldBoundsFollowShapeCentreAndTransform) {
  auto* box = test::Box("Box", {1, 2, 3}, {2, 4, 6});
  auto* capsule = test::Spawn("Capsule", {0, 0, 0})->AddComponent<eng::CapsuleCollider>();
  auto* hull = test::Spawn("Hull", {0, 0, 10})->AddComponent<eng::MeshCollider>();
  hull->SetConvex(true);
  // A convex mesh needs only its points, so the index list is empty. They span 2 by 1 by 3 from
  // the object at z = 10, which puts the middle at (1, 0.5, 11.5).
  hull->SetMesh({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 3}}, {});
  struct Case {
    const char* what;
    std::function<void()> apply;
    const eng::Collider* collider;
    Vector3 center;
    Vector3 size;
    float tolerance;
  };
  const Case cases[] = {
      {"box", [] {}, box, {1, 2, 3}, {2, 4, 6}, 1e-3f},
      {"box centre and scale",
       [box] {
         // The centre offset is scaled with the object: 1 times 2 moves the middle from x = 1 to x
         // = 3, and the width grows from 2 to 4.
         box->SetCenter({1, 0, 0});
         box->GetTransform()->SetLocalScale({2, 1, 1});
       },
       box,
       {3, 2, 3},
       {4, 4, 6},
       1e-3f},
      {"box turned",
       [box] {
         // The turn carries the scaled offset of 2 from +x to -z, so the middle goes to z = 3 - 2
         // = 1, and the x and z sizes change places.
         box->GetTransform()->SetEulerAngles({0, 90, 0});
       },
       box,
       {1, 2, 1},
       {6, 4, 4},
       1e-3f},
      {"capsule upright", [] {}, capsule, {0, 0, 0}, {1, 2, 1}, 1e-3f},
      {"capsule along x, wider",
       [capsule] {
         // The height includes the round ends, so 6 along x with radius 1 gives a box of 6 by 2 by
         // 2.
         capsule->SetDirection(0);
         capsule->SetRadius(1);
         capsule->SetHeight(6);
       },
       capsule,
       {0, 0, 0},
       {6, 2, 2},
       1e-3f},
      {"capsule shorter than wide is a sphere",
       [capsule] { capsule->SetHeight(1); },
       capsule,
       {0, 0, 0},
       {2, 2, 2},
       1e-3f},
      {"hull", [] {}, hull, {1, 0.5f, 11.5f}, {2, 1, 3}, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    const eng::Bounds bounds = c.collider->WorldBounds();
    EXPECT_TRUE(test::Near(bounds.center, c.center, c.tolerance));
    EXPECT_TRUE(test::Near(bounds.Size(), c.size, c.tolerance));
  }
  // An axis number outside 0 to 2 is refused: the direction set by the earlier case stays, and an
  // error is logged.
  capsule->SetDirection(3);
  EXPECT_EQ(capsule->Direction(), 0);
  EXPECT_TRUE(log.Contains("direction 3", eng::LogLevel::Error));

  // Out of the world: an empty box at the object.
  box->SetEnabled(false);
  // This is the transform's own position; the centre offset still set on the box plays no part.
  EXPECT_TRUE(test::Near(box->WorldBounds().center, {1, 2, 3}));
  EXPECT_TRUE(test::Near(box->WorldBounds().Size(), Vector3::zero()));
}

TEST_F(ColliderTest, ShapeChangesShowInTheNextQuery) {
  auto* box = test::Box("Box", {0, 0, 0});
  EXPECT_EQ(Below(1.5f, 0), "");
  box->SetSize({4, 1, 1});
  EXPECT_EQ(Below(1.5f, 0), "Box");
  // The negative side reads back as 1, and the miss at x = 1.5 shows that the shape shrank along
  // with the stored size.
  box->SetSize({-1, 1, 1});
  EXPECT_EQ(box->Size(), Vector3::one());
  EXPECT_EQ(Below(1.5f, 0), "");
  // The unit box now spans x = 1 to x = 2 while its transform stays at the origin.
  box->SetCenter({1.5f, 0, 0});
  EXPECT_EQ(Below(1.5f, 0), "Box");

  auto* ball = test::Ball("Ball", {0, 0, 5});
  ball->SetRadius(2);
  EXPECT_EQ(Below(1.5f, 5), "Ball");
  // The ray passes through the same point that hit the ball just before, so the flag alone makes
  // it miss.
  ball->SetIsTrigger(true);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({1.5f, 10, 5}, Vector3::down(), hit, 100, Physics::kAllLayers,
                                eng::QueryTriggerInteraction::Ignore));
}

TEST_F(ColliderTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
  auto* box = test::Box("Box", {0, 0, 0}, {2, 2, 2});
  auto* ball = test::Ball("Ball", {10, 0, 0}, 1);
  // The box reaches 1 from its middle, so only x is pulled in, from 5 to 1, and y stays at 0.5.
  EXPECT_TRUE(test::Near(box->ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0}));
  EXPECT_TRUE(test::Near(box->ClosestPoint({0.2f, 0.3f, 0}), {0.2f, 0.3f, 0}));
  EXPECT_TRUE(test::Near(ball->ClosestPoint({10, 5, 0}), {10, 1, 0}));
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyAtOrAboveTheCollider) {
  eng::GameObject* root = test::Spawn("Root", {0, 0, 0});
  eng::GameObject* arm = test::Spawn("Arm", {0, 0, 0}, 0, root->GetTransform());
  eng::GameObject* hand = test::Spawn("Hand", {0, 0, 0}, 0, arm->GetTransform());
  auto* handCollider = hand->AddComponent<eng::BoxCollider>();
  auto* loose = test::Box("Loose", {5, 0, 0});
  EXPECT_EQ(handCollider->AttachedRigidbody(), nullptr);

  auto* rootBody = root->AddComponent<eng::Rigidbody>();
  rootBody->SetIsKinematic(true);
  EXPECT_EQ(handCollider->AttachedRigidbody(), rootBody);
  auto* armBody = arm->AddComponent<eng::Rigidbody>();
  armBody->SetIsKinematic(true);
  EXPECT_EQ(handCollider->AttachedRigidbody(), armBody);
  // With the arm off, the hand below it is inactive too. Its collider then has no body at all; it
  // does not fall back to the root's.
  arm->SetActive(false);
  EXPECT_EQ(handCollider->AttachedRigidbody(), nullptr);
  arm->SetActive(true);
  // Once it has no parent, the hand has no body above it, although the arm and its body are active
  // again.
  hand->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(handCollider->AttachedRigidbody(), nullptr);
  EXPECT_EQ(loose->AttachedRigidbody(), nullptr);

  // A second body on one object moves nothing.
  root->AddComponent<eng::Rigidbody>();
  EXPECT_TRUE(log.Contains("more than one Rigidbody", eng::LogLevel::Warning));
}

TEST_F(ColliderTest, TriangleMeshesRideBodiesWithoutBeingPartOfThem) {
  // Floor quads facing up: clockwise as seen from above.
  auto floor = [](const char* name, bool kinematic) {
    eng::GameObject* g = test::Spawn(name, {0, 0, 0});
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(false);
    auto* mesh = g->AddComponent<eng::MeshCollider>();
    mesh->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
    return mesh;
  };
  eng::MeshCollider* lift = floor("Lift", true);
  // The mesh still names the kinematic body on its own object, and no warning is expected for that
  // pairing.
  EXPECT_EQ(lift->AttachedRigidbody(), lift->GetComponent<eng::Rigidbody>());
  lift->GetTransform()->SetPosition({5, 0, 0});
  EXPECT_EQ(Below(5, 0), "Lift");
  EXPECT_FALSE(log.Contains("triangle mesh", eng::LogLevel::Warning));

  // The same mesh on a body that is not kinematic logs a warning naming the object, yet queries
  // still find it where its transform is.
  eng::MeshCollider* raft = floor("Raft", false);
  raft->GetTransform()->SetPosition({-5, 0, 0});
  EXPECT_EQ(Below(-5, 0), "Raft");
  EXPECT_TRUE(log.Contains("triangle mesh \"Raft\"", eng::LogLevel::Warning));
}

}  // namespace
