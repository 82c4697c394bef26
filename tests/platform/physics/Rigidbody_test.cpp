#include "physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/HingeJoint.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::ForceMode;
using eng::Physics;
using eng::Rigidbody;
using eng::RigidbodyConstraints;
using eng::Vector3;

class RigidbodyTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // One fixed step per frame keeps the step count plain.
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }

  // A floating unit box: gravity off, nothing around.
  static Rigidbody* Floating(const Vector3& position = Vector3::zero(), float mass = 1) {
    Rigidbody* body = test::Body(test::Box("Body", position), mass);
    body->SetUseGravity(false);
    return body;
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityByTheFixedStep) {
  Rigidbody* body = test::Body(test::Ball("Ball", {0, 100, 0}));
  StepFrames(60);
  EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
  // Semi-implicit steps fall a little further than the exact half g t squared.
  const float fallen = 100 - body->GetTransform()->Position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * (1 + 1.0f / 60), 1e-2f);

  // A longer fixed step: 0.1 s of frames is two steps of 0.05 s.
  eng::Time::fixedDeltaTime = 0.05f;
  body->SetVelocity(Vector3::zero());
  StepFrames(6);
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.1f, 1e-3f);

  // Paused time runs no step.
  eng::Time::timeScale = 0;
  const Vector3 before = body->GetTransform()->Position();
  StepFrames(10);
  EXPECT_EQ(body->GetTransform()->Position(), before);
}

TEST_F(RigidbodyTest, ForceModesWeighMassAndTimeAsNamed) {
  struct Case {
    ForceMode mode;
    float velocityChange;  // of a push of 12 on a body of mass 2 over one step of 1/60 s
  };
  const Case cases[] = {
      {ForceMode::Force, 12.0f / 2 / 60},
      {ForceMode::Acceleration, 12.0f / 60},
      {ForceMode::Impulse, 12.0f / 2},
      {ForceMode::VelocityChange, 12.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* body = Floating(Vector3::zero(), 2);
    body->AddForce({12, 0, 0}, c.mode);
    StepFrames(1);
    EXPECT_NEAR(body->Velocity().x, c.velocityChange, 1e-4f);
    // Forces last one step only.
    StepFrames(1);
    EXPECT_NEAR(body->Velocity().x, c.velocityChange, 1e-4f);
    body->GetGameObject()->SetActive(false);
  }
}

TEST_F(RigidbodyTest, RelativeForcesAndTorquesActInTheBodysAxes) {
  Rigidbody* body = Floating();
  body->GetTransform()->SetEulerAngles({0, 90, 0});
  body->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  StepFrames(1);
  EXPECT_TRUE(test::Near(body->Velocity(), {3, 0, 0}));

  body->AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
  StepFrames(1);
  EXPECT_TRUE(test::Near(body->AngularVelocity(), {0, 0, -1}));

  // Pushed off centre it turns as well; the spin is clamped to the body's limit.
  Rigidbody* other = Floating({10, 0, 0});
  other->SetMaxAngularVelocity(2);
  other->SetAngularDrag(0);
  other->AddForceAtPosition({0, 0, 50}, {11, 0, 0}, ForceMode::Impulse);
  StepFrames(1);
  EXPECT_NEAR(other->Velocity().z, 50, 1e-3f);
  EXPECT_NEAR(other->AngularVelocity().Magnitude(), 2, 1e-3f);
  EXPECT_LT(other->AngularVelocity().y, 0);
}

TEST_F(RigidbodyTest, KinematicAndFrozenBodiesIgnorePushes) {
  Rigidbody* kinematic = test::Body(test::Box("Kinematic", {0, 5, 0}));
  kinematic->SetIsKinematic(true);
  kinematic->AddForce({0, 100, 0}, ForceMode::Impulse);
  Rigidbody* frozen = test::Body(test::Box("Frozen", {5, 5, 0}));
  frozen->SetConstraints(RigidbodyConstraints::FreezeAll);
  frozen->AddForce({0, 100, 0}, ForceMode::Impulse);
  frozen->SetVelocity({1, 1, 1});
  Rigidbody* upright = test::Body(test::Box("Upright", {10, 5, 0}));
  upright->SetUseGravity(false);
  upright->SetConstraints(RigidbodyConstraints::FreezeRotation);
  upright->AddTorque({0, 50, 0}, ForceMode::Impulse);
  upright->AddForce({2, 0, 0}, ForceMode::VelocityChange);
  StepFrames(30);
  EXPECT_TRUE(test::Near(kinematic->GetTransform()->Position(), {0, 5, 0}));
  EXPECT_TRUE(test::Near(frozen->GetTransform()->Position(), {5, 5, 0}));
  EXPECT_TRUE(test::Near(upright->AngularVelocity(), Vector3::zero()));
  EXPECT_TRUE(test::Near(upright->Velocity(), {2, 0, 0}));

  // Let go: the frozen body falls from rest, the kinematic one starts from rest when made dynamic.
  frozen->SetConstraints(RigidbodyConstraints::None);
  kinematic->SetIsKinematic(false);
  StepFrames(1);
  EXPECT_LT(frozen->Velocity().y, 0);
  EXPECT_NEAR(kinematic->Velocity().y, -9.81f / 60, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffLinearlyToTheRadius) {
  struct Case {
    float distance;
    float radius;
    float expectedSpeed;  // impulse 10 on mass 1
  };
  const Case cases[] = {
      {0.5f, 0, 10}, {50, 0, 10},  // no radius: full force at any distance
      {1, 4, 7.5f},  {2, 4, 5},   {3, 4, 2.5f}, {4, 4, 0}, {6, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " radius " << c.radius);
    Rigidbody* body = Floating({c.distance, 0, 0});
    body->AddExplosionForce(10, Vector3::zero(), c.radius, 0, ForceMode::Impulse);
    StepFrames(1);
    EXPECT_TRUE(test::Near(body->Velocity(), {c.expectedSpeed, 0, 0}, 1e-3f));
    body->GetGameObject()->SetActive(false);
  }
}

TEST_F(RigidbodyTest, UpwardsModifierLowersOnlyTheDirectionsOrigin) {
  Rigidbody* body = Floating({2, 0, 0});
  body->AddExplosionForce(10, Vector3::zero(), 4, 2, ForceMode::Impulse);
  StepFrames(1);
  // The direction comes from (0, -2, 0); the falloff still from the real distance of 2.
  const Vector3 expected = Vector3{2, 2, 0}.Normalized() * 5;
  EXPECT_TRUE(test::Near(body->Velocity(), expected));
}

TEST_F(RigidbodyTest, KinematicMovesArriveAtTheStepsEndAndPushDynamicBodies) {
  Rigidbody* pusher = test::Body(test::Box("Pusher", {0, 0.5f, 0}));
  pusher->SetIsKinematic(true);
  test::Ground();
  Rigidbody* crate = test::Body(test::Box("Crate", {1.2f, 0.5f, 0}));
  StepFrames(5);
  for (int i = 1; i <= 30; ++i) {
    pusher->MovePosition({0.05f * static_cast<float>(i), 0.5f, 0});
    EXPECT_TRUE(test::Near(pusher->GetTransform()->Position(),
                           {0.05f * static_cast<float>(i - 1), 0.5f, 0}));
    StepFrames(1);
    EXPECT_TRUE(
        test::Near(pusher->GetTransform()->Position(), {0.05f * static_cast<float>(i), 0.5f, 0}));
  }
  EXPECT_GT(crate->GetTransform()->Position().x, 1.6f);
  // A dynamic body's MovePosition is a teleport that keeps its velocity.
  crate->SetVelocity({0, 0, 1});
  crate->MovePosition({0, 3, 5});
  EXPECT_TRUE(test::Near(crate->Position(), {0, 3, 5}));
  EXPECT_TRUE(test::Near(crate->Velocity(), {0, 0, 1}));
}

TEST_F(RigidbodyTest, VelocitySetOutsideTheWorldIsUsedWhenTheBodyEnters) {
  eng::GameObject* g = test::Spawn("Late", {0, 0, 0});
  g->SetActive(false);
  g->AddComponent<eng::SphereCollider>();
  Rigidbody* body = g->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 6});
  EXPECT_TRUE(test::Near(body->Velocity(), {0, 0, 6}));
  body->AddForce({100, 0, 0}, ForceMode::Impulse);
  g->SetActive(true);
  StepFrames(30);
  EXPECT_TRUE(test::Near(body->Velocity(), {0, 0, 6}));
  EXPECT_TRUE(test::Near(body->Position(), {0, 0, 3}, 1e-2f));
}

// Shots are bodies without colliders that keep their velocity: they travel exactly by the
// velocity of each step, in float sums, and keep their turn; taking a body out of the world
// leaves the others as they were.
TEST_F(RigidbodyTest, BodiesWithoutCollidersTravelByTheirVelocityEachStep) {
  const float step = eng::Time::fixedDeltaTime;
  const eng::Quaternion turn = eng::Quaternion::Euler(10, 70, 0);
  std::vector<Rigidbody*> bodies;
  std::vector<Vector3> expected;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* g = test::Spawn("Shot", {static_cast<float>(i), 1.5f, -3});
    g->GetTransform()->SetRotation(turn);
    Rigidbody* body = g->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.3f, -0.7f * static_cast<float>(i), 401.3f});
    bodies.push_back(body);
    expected.push_back(body->Position());
  }
  for (int s = 0; s < 40; ++s) {
    if (s == 20) eng::Destroy(bodies[1]->GetGameObject());
    StepFrames(1);
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (s >= 20 && i == 1) continue;
      expected[i] = expected[i] + bodies[i]->Velocity() * step;
      ASSERT_EQ(bodies[i]->Position(), expected[i]) << "body " << i << ", step " << s;
      ASSERT_EQ(bodies[i]->Rotation(), turn);
    }
  }
}

// Such a body is moved by the world alone only while nothing else acts on it: a collider, a
// joint, gravity, a push, a spin or a kinematic switch makes it a full body again.
TEST_F(RigidbodyTest, ABodyWithoutCollidersBecomesAFullBodyWhenSomethingActsOnIt) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> change;
    std::function<void(const Rigidbody&, const Vector3& changedAt)> check;
  };
  const Case cases[] = {
      {"collider",
       [](Rigidbody& body) { body.GetGameObject()->AddComponent<eng::SphereCollider>(); },
       [](const Rigidbody& body, const Vector3&) {
         // The wall's near face is at z = 5.5.
         EXPECT_LT(body.Position().z, 5.1f);
       }},
      {"joint",
       [](Rigidbody& body) {
         auto* hinge = body.GetGameObject()->AddComponent<eng::HingeJoint>();
         hinge->anchor = {-1, 0, 0};
         hinge->axis = Vector3::forward();
       },
       [](const Rigidbody& body, const Vector3& changedAt) {
         EXPECT_TRUE(test::Near(body.Position(), changedAt, 0.2f));
       }},
      {"gravity", [](Rigidbody& body) { body.SetUseGravity(true); },
       [](const Rigidbody& body, const Vector3&) {
         EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
       }},
      {"push",
       [](Rigidbody& body) {
         body.AddForce({0, 3, 0}, ForceMode::VelocityChange);
       },
       [](const Rigidbody& body, const Vector3& changedAt) {
         EXPECT_NEAR(body.Position().y - changedAt.y, 3, 1e-3f);
       }},
      {"spin",
       [](Rigidbody& body) {
         body.SetAngularVelocity({0, 1, 0});
       },
       [](const Rigidbody& body, const Vector3&) {
         // A radian a second for a second, less the angular drag.
         EXPECT_NEAR(eng::Quaternion::Angle(body.Rotation(), eng::Quaternion::identity()), 56, 1);
       }},
      {"kinematic",
       [](Rigidbody& body) {
         body.SetIsKinematic(true);
         body.MovePosition(body.Position() + Vector3{0, 2, 0});
       },
       [](const Rigidbody& body, const Vector3& changedAt) {
         EXPECT_TRUE(test::Near(body.Position(), changedAt + Vector3{0, 2, 0}));
         EXPECT_EQ(body.Velocity(), Vector3::zero());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Box("Wall", {0, 0, 6}, {10, 10, 1});
    Rigidbody* body = test::Spawn("Shot", {0, 0, 0})->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 6});
    StepFrames(30);
    EXPECT_TRUE(test::Near(body->Position(), {0, 0, 3}));
    c.change(*body);
    const Vector3 changedAt = body->Position();
    StepFrames(60);
    c.check(*body, changedAt);
    Restart(FixtureContent());
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }
}

// However a body and its collider are turned, once at rest it falls asleep within a second.
TEST_F(RigidbodyTest, BodiesAtRestFallAsleepWhateverTheirTurn) {
  test::Ground();
  for (int i = 0; i < 24; ++i) {
    const float yaw = 15.0f * static_cast<float>(i) + 7.0f;
    SCOPED_TRACE(yaw);
    eng::GameObject* crate = test::Spawn("Crate", {0, 0.25f, 0});
    crate->GetTransform()->SetEulerAngles({0, yaw, 0});
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    eng::GameObject* side = test::Spawn("Side", {0, 0.25f, 0}, 0, crate->GetTransform());
    side->GetTransform()->SetLocalEulerAngles({0, 33.0f + yaw, 0});
    side->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    StepSeconds(1);
    EXPECT_TRUE(body->IsSleeping());
    eng::Destroy(crate);
    StepFrames(1);
  }
}

// Surfaces grip as a phone engine's do by default (0.6, a pair at the average of its two): a
// crate shoved along level ground at 3 m/s stops after v^2 / (2 * 0.6 * g), about 0.76 m, not
// the 1.8 m of Bullet's own grip.
TEST_F(RigidbodyTest, ABodySlidingOnTheGroundStopsWhereFrictionSays) {
  test::Ground();
  Rigidbody* crate = test::Body(test::Box("Crate", {0, 0.5f, 0}));
  StepSeconds(0.5);
  crate->SetVelocity({3, 0, 0});
  StepSeconds(2);
  EXPECT_NEAR(crate->Position().x, 9.0f / (2 * 0.6f * 9.81f), 0.08f);
  EXPECT_LT(crate->Velocity().Magnitude(), 0.01f);
}

// A torso with a head, two arms and two legs: each part its own body and box, the parts
// children of the torso in the hierarchy.
TEST_F(RigidbodyTest, RagdollLikeBodiesFallAndComeToRestOnTheGround) {
  test::Ground();
  eng::GameObject* torso = test::Spawn("Torso", {0, 4, 0});
  torso->AddComponent<eng::BoxCollider>()->SetSize({0.6f, 0.8f, 0.3f});
  torso->AddComponent<Rigidbody>()->SetMass(10);
  struct Part {
    const char* name;
    Vector3 offset;
    Vector3 size;
  };
  const Part parts[] = {{"Head", {0, 0.65f, 0}, {0.25f, 0.25f, 0.25f}},
                        {"ArmL", {-0.75f, 0.1f, 0}, {0.8f, 0.2f, 0.2f}},
                        {"ArmR", {0.75f, 0.1f, 0}, {0.8f, 0.2f, 0.2f}},
                        {"LegL", {-0.18f, -0.9f, 0}, {0.22f, 0.8f, 0.22f}},
                        {"LegR", {0.18f, -0.9f, 0}, {0.22f, 0.8f, 0.22f}}};
  std::vector<Rigidbody*> bodies{torso->GetComponent<Rigidbody>()};
  for (const Part& p : parts) {
    eng::GameObject* g = test::Spawn(p.name, {0, 0, 0}, 0, torso->GetTransform());
    g->GetTransform()->SetLocalPosition(p.offset);
    g->AddComponent<eng::BoxCollider>()->SetSize(p.size);
    bodies.push_back(g->AddComponent<Rigidbody>());
    bodies.back()->SetMass(3);
  }
  // A tilt, so the parts do not land flat and together.
  torso->GetTransform()->SetEulerAngles({20, 0, 10});

  StepSeconds(1);
  EXPECT_LT(torso->GetTransform()->Position().y, 3.5f);
  StepSeconds(5);
  float lowest = 10;
  for (const Rigidbody* body : bodies) {
    SCOPED_TRACE(body->Name());
    const eng::Bounds bounds = body->GetComponent<eng::Collider>()->WorldBounds();
    // On the ground or on another part, none sunk into the floor, all still.
    EXPECT_GT(bounds.Min().y, -0.05f);
    EXPECT_LT(bounds.Max().y, 1.5f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
    // Settled bodies sleep, so a heap of them costs a step nothing.
    EXPECT_TRUE(body->IsSleeping());
    lowest = std::min(lowest, bounds.Min().y);
  }
  EXPECT_LT(lowest, 0.05f);
}

// Bodies on bodies, made deepest first, fall each as a lone body does: a parent's new placement
// is written before its children's, so it does not carry them off again.
TEST_F(RigidbodyTest, NestedBodiesFallAsLoneOnesWhateverOrderTheyCameIn) {
  eng::BoxCollider* grand = test::Box("Grand", {0, 10, 0});
  eng::BoxCollider* parent = test::Box("Parent", {3, 10, 0});
  eng::BoxCollider* child = test::Box("Child", {6, 10, 0});
  eng::BoxCollider* sibling = test::Box("Sibling", {9, 10, 0});
  child->GetTransform()->SetParent(parent->GetTransform(), true);
  sibling->GetTransform()->SetParent(parent->GetTransform(), true);
  parent->GetTransform()->SetParent(grand->GetTransform(), true);
  // Made deepest first, each with where it stands along x.
  const std::vector<std::pair<eng::BoxCollider*, float>> nested = {
      {child, 6}, {sibling, 9}, {parent, 3}, {grand, 0}};
  std::vector<Rigidbody*> bodies;
  for (const auto& [collider, x] : nested)
    bodies.push_back(test::Body(collider));
  Rigidbody* lone = test::Body(test::Box("Lone", {12, 10, 0}));
  StepFrames(30);
  const float y = lone->GetTransform()->Position().y;
  ASSERT_LT(y, 9);
  for (size_t i = 0; i < nested.size(); ++i) {
    const Vector3 at = bodies[i]->GetTransform()->Position();
    EXPECT_NEAR(at.y, y, 1e-4f) << bodies[i]->Name();
    EXPECT_NEAR(at.x, nested[i].second, 1e-4f) << bodies[i]->Name();
  }
}

// What a flying body carries is found by queries where the body has taken it, whether it is part of
// the body (a solid child), follows it (a trigger, a triangle mesh), or was added to a body that
// flew without colliders; when the body goes, what it carried stays where it is, as scenery.
TEST_F(RigidbodyTest, QueriesFindWhatABodyCarriesWhereItHasTakenIt) {
  eng::GameObject* carrier = test::Spawn("Carrier", {0, 0, 0});
  Rigidbody* body = carrier->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({6, 0, 0});
  auto* solid = test::Box("Solid", {0, 0, 0});
  auto* zone = test::Box("Zone", {0, 0, 10});
  zone->SetIsTrigger(true);
  auto* mesh = test::Spawn("Mesh", {0, 0, 20})->AddComponent<eng::MeshCollider>();
  mesh->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
  for (eng::Collider* c : std::initializer_list<eng::Collider*>{solid, zone, mesh})
    c->GetTransform()->SetParent(carrier->GetTransform(), true);
  Rigidbody* shot = test::Spawn("Shot", {0, 0, 30})->AddComponent<Rigidbody>();
  shot->SetUseGravity(false);
  shot->SetVelocity({6, 0, 0});

  // The collider named at (x, z) by a ray down from above, triggers included; "" for none.
  const auto below = [](float x, float z) -> std::string {
    eng::RaycastHit hit;
    if (!Physics::Raycast({x, 10, z}, Vector3::down(), hit, 100, Physics::kAllLayers,
                          eng::QueryTriggerInteraction::Collide))
      return "";
    return hit.collider->Name();
  };
  StepFrames(30);  // half a second: 3 units along x
  EXPECT_EQ(below(3, 0), "Solid");
  EXPECT_EQ(below(3, 10), "Zone");
  EXPECT_EQ(below(3, 20), "Mesh");
  for (const float z : {0.0f, 10.0f, 20.0f})
    EXPECT_EQ(below(0, z), "") << z;

  test::Box("Late", {0, 0, 0})->GetTransform()->SetParent(shot->GetTransform(), false);
  StepFrames(30);
  EXPECT_EQ(below(6, 30), "Late");
  EXPECT_EQ(below(3, 30), "");

  eng::Destroy(body);
  StepFrames(30);
  EXPECT_EQ(below(6, 0), "Solid");
  EXPECT_EQ(below(6, 10), "Zone");
  EXPECT_EQ(below(6, 20), "Mesh");
  EXPECT_EQ(solid->AttachedRigidbody(), nullptr);
  EXPECT_EQ(below(9, 30), "Late");
}

// A walker carries kinematic limbs as a person does: a hips body, a head body on it, and a hat (a
// collider without a body of its own) on the head. Rays find each where the walker has taken it,
// frame by frame in small steps and after a jump; a head turned on its own carries the hat round,
// and a hat moved on the head is found where it now is.
// Let go, the limbs fall and rest on the ground where the walk left them.
// A step visits only the bodies that may be awake: one asleep is stepped again once something
// reaches it, however it is reached, and its transform follows.
TEST_F(RigidbodyTest, ASleepingBodyMovesAgainOnceSomethingReachesIt) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody& crate)> reach;
    int frames;
  };
  // A kinematic box from beside the crate, given moves of `stride` or carried by its transform.
  const auto kinematicApproach = [this](bool byTransform, float stride, int moves) {
    Rigidbody* mover = test::Body(test::Box("Mover", {-1.5f, 0.5f, 0}));
    mover->SetIsKinematic(true);
    StepFrames(1);
    for (int i = 1; i <= moves; ++i) {
      const Vector3 to{-1.5f + stride * static_cast<float>(i), 0.5f, 0};
      if (byTransform) {
        mover->GetTransform()->SetPosition(to);
      } else {
        mover->MovePosition(to);
      }
      StepFrames(1);
    }
  };
  const Case cases[] = {
      {"pushed by a kinematic body", [&](Rigidbody&) { kinematicApproach(false, 0.05f, 30); }, 30},
      {"reached by a kinematic body its transform carries a little each frame, as a limb",
       [&](Rigidbody&) { kinematicApproach(true, 0.02f, 40); }, 30},
      {"struck by a thrown body",
       [](Rigidbody&) {
         Rigidbody* rock = test::Body(test::Box("Rock", {-2, 0.5f, 0}, {0.6f, 0.6f, 0.6f}), 5);
         rock->SetVelocity({10, 0, 0});
       },
       30},
      {"given a velocity",
       [](Rigidbody& crate) {
         crate.SetVelocity({2, 0, 0});
       },
       30},
      {"woken and lifted off its feet",
       [](Rigidbody& crate) {
         crate.WakeUp();
         crate.AddForce({0, 12, 0}, ForceMode::VelocityChange);
       },
       10},
      {"its support taken away", [](Rigidbody&) { eng::Destroy(eng::GameObject::Find("Ground")); },
       30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Ground();
    Rigidbody* crate = test::Body(test::Box("Crate", {0, 0.5f, 0}));
    StepSeconds(1.5f);
    ASSERT_TRUE(crate->IsSleeping());
    const Vector3 rest = crate->GetTransform()->Position();
    c.reach(*crate);
    StepFrames(c.frames);
    EXPECT_FALSE(test::Near(crate->GetTransform()->Position(), rest, 0.05f));
    EXPECT_TRUE(test::Near(crate->GetTransform()->Position(), crate->WorldCenterOfMass()));
    Restart(FixtureContent());
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }
}

// One body put to sleep among falling ones stays where it is while the others go on falling,
// and falls with them again once woken.
TEST_F(RigidbodyTest, ABodyPutToSleepAmongFallingOnesWaitsUntilWoken) {
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 5; ++i)
    bodies.push_back(test::Body(test::Box("Box", {2.0f * static_cast<float>(i), 10, 0})));
  StepFrames(10);
  Rigidbody* held = bodies[2];
  held->Sleep();
  const float heldAt = held->GetTransform()->Position().y;
  StepFrames(20);
  EXPECT_TRUE(held->IsSleeping());
  EXPECT_EQ(held->GetTransform()->Position().y, heldAt);
  for (Rigidbody* body : bodies) {
    if (body == held) continue;
    EXPECT_LT(body->GetTransform()->Position().y, heldAt - 0.5f) << body->Name();
  }
  held->WakeUp();
  StepFrames(10);
  EXPECT_LT(held->GetTransform()->Position().y, heldAt - 0.1f);
}

// A body asleep below a moving parent is not carried off: it stays where it lies.
TEST_F(RigidbodyTest, ASleepingBodyBelowAMovingParentStaysWhereItLies) {
  test::Ground();
  Rigidbody* carrier = test::Body(test::Box("Carrier", {0, 3, 0}));
  carrier->SetIsKinematic(true);
  eng::GameObject* crate = test::Spawn("Crate", {3, 0.5f, 0}, 0, carrier->GetTransform());
  crate->AddComponent<eng::BoxCollider>();
  Rigidbody* body = crate->AddComponent<Rigidbody>();
  StepSeconds(1.5f);
  ASSERT_TRUE(body->IsSleeping());
  const Vector3 rest = crate->GetTransform()->Position();
  for (int i = 1; i <= 20; ++i) {
    carrier->MovePosition({0, 3, 0.1f * static_cast<float>(i)});
    StepFrames(1);
  }
  EXPECT_TRUE(test::Near(carrier->GetTransform()->Position(), {0, 3, 2}));
  EXPECT_TRUE(test::Near(crate->GetTransform()->Position(), rest));
}

// A kinematic body moved less than its broadphase box's margin is found where it went, and no
// longer where it was, by the next ray, with or without a step in between.
TEST_F(RigidbodyTest, RaysFindAKinematicBodyMovedALittleWhereItNowIs) {
  test::Ground();
  Rigidbody* limb = test::Body(test::Box("Limb", {0, 1, 0}, {0.1f, 0.1f, 0.1f}));
  limb->SetIsKinematic(true);
  StepFrames(1);
  const auto over = [](float x) -> std::string {
    eng::RaycastHit hit;
    if (!Physics::Raycast({x, 10, 0}, Vector3::down(), hit, 20)) return "";
    return hit.collider->Name();
  };
  for (const bool stepped : {false, true}) {
    SCOPED_TRACE(stepped ? "stepped" : "not stepped");
    for (int i = 1; i <= 6; ++i) {
      const float x = 0.12f * static_cast<float>(i) * (stepped ? -1.0f : 1.0f);
      const float was = x + (stepped ? 0.12f : -0.12f);
      limb->GetTransform()->SetPosition({x, 1, 0});
      if (stepped) StepFrames(1);
      EXPECT_EQ(over(x), "Limb") << i;
      EXPECT_EQ(over(was), "Ground") << i;
    }
  }
}

TEST_F(RigidbodyTest, KinematicLimbsAreFoundWhereTheirWalkerHasTakenThem) {
  test::Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
  eng::Transform* walker = test::Spawn("Walker", {0, 0, 0})->GetTransform();
  eng::GameObject* hips = test::Spawn("Hips", {0, 1, 0}, 0, walker);
  hips->AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  eng::GameObject* head = test::Spawn("Head", {0, 1.6f, 0}, 0, hips->GetTransform());
  head->AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
  eng::GameObject* hat = test::Spawn("Hat", {0.3f, 1.6f, 0}, 0, head->GetTransform());
  hat->AddComponent<eng::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
  std::vector<Rigidbody*> limbs{hips->AddComponent<Rigidbody>(), head->AddComponent<Rigidbody>()};
  for (Rigidbody* limb : limbs) {
    limb->SetIsKinematic(true);
    limb->SetUseGravity(false);
  }
  // The collider a ray down from above finds over the point, "" for none.
  const auto over = [](const Vector3& p) -> std::string {
    eng::RaycastHit hit;
    if (!Physics::Raycast({p.x, 10, p.z}, Vector3::down(), hit, 20)) return "";
    return hit.collider->Name();
  };
  const auto expectFound = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(over(head->GetTransform()->Position()), "Head");
    EXPECT_EQ(over(hat->GetTransform()->Position()), "Hat");
  };
  StepFrames(1);
  expectFound("standing");
  const Vector3 start = head->GetTransform()->Position();
  for (int frame = 0; frame < 40; ++frame) {
    walker->SetPosition(walker->Position() + Vector3{0.02f, 0, 0.01f});
    walker->SetEulerAngles({0, 2.0f * static_cast<float>(frame), 0});
    StepFrames(1);
    expectFound("walking");
  }
  EXPECT_EQ(over(start), "Ground");
  walker->SetPosition({20, 0, -15});
  expectFound("after a jump, before a step");
  StepFrames(1);
  expectFound("after a jump");
  head->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  expectFound("with the head turned");
  StepFrames(1);
  expectFound("with the head turned, after a step");
  hat->GetTransform()->SetLocalPosition({0, 0.2f, 0.3f});
  expectFound("with the hat moved on the head");

  for (Rigidbody* limb : limbs) {
    limb->SetIsKinematic(false);
    limb->SetUseGravity(true);
  }
  StepSeconds(3);
  for (Rigidbody* limb : limbs) {
    SCOPED_TRACE(limb->Name());
    const eng::Bounds bounds = limb->GetComponent<eng::Collider>()->WorldBounds();
    EXPECT_GT(bounds.Min().y, -0.05f);
    EXPECT_LT(bounds.Max().y, 0.6f);
    EXPECT_TRUE(test::Near(Vector3::Scale(bounds.center, {1, 0, 1}), Vector3{20, 0, -15}, 1.5f));
  }
}

}  // namespace
