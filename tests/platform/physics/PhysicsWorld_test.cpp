#include "physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/ICollisionListener.h"
#include "physics/ITriggerListener.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Collider;
using eng::Collision;
using eng::Vector3;

// Writes every contact and trigger call it gets as "<own object>.<call>(<other collider>)".
class Listener : public eng::Behaviour,
                 public eng::ICollisionListener,
                 public eng::ITriggerListener {
  ENG_OBJECT(Listener, eng::Behaviour)

 public:
  std::vector<std::string>* calls = nullptr;
  std::vector<Collision> enters;
  std::vector<Collision> stays;
  bool destroyOtherOnEnter = false;
  // Taken out of the world at the first enter call.
  Collider* disableOnEnter = nullptr;

  void OnCollisionEnter(const Collision& c) override {
    Note("Enter", *c.collider);
    enters.push_back(c);
    if (destroyOtherOnEnter) eng::Destroy(c.gameObject);
    if (disableOnEnter != nullptr) disableOnEnter->SetEnabled(false);
    disableOnEnter = nullptr;
  }
  void OnCollisionStay(const Collision& c) override {
    Note("Stay", *c.collider);
    stays.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { Note("Exit", *c.collider); }
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

 private:
  void Note(const char* what, const Collider& other) {
    calls->push_back(Name() + "." + what + "(" + other.Name() + ")");
  }
};

class PhysicsWorldTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }

  Listener* Listen(Collider* collider) {
    auto* l = collider->GetGameObject()->AddComponent<Listener>();
    l->calls = &calls;
    return l;
  }
  // The calls since the last look, without the stays.
  std::vector<std::string> Changes() {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c.find("Stay") == std::string::npos) out.push_back(c);
    }
    calls.clear();
    return out;
  }
  size_t Stays() const {
    size_t n = 0;
    for (const std::string& c : calls)
      n += c.find("Stay") != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
};

TEST_F(PhysicsWorldTest, BothSidesHearContactsBeginGoOnAndEnd) {
  eng::BoxCollider* ground = test::Ground();
  Listener* groundEar = Listen(ground);
  eng::BoxCollider* crate = test::Box("Crate", {0, 1, 0});
  eng::Rigidbody* body = test::Body(crate, 2);
  Listener* crateEar = Listen(crate);

  StepSeconds(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Crate)", "Crate.Enter(Ground)"}));
  ASSERT_EQ(crateEar->enters.size(), 1u);
  const Collision& seenByCrate = crateEar->enters[0];
  EXPECT_EQ(seenByCrate.collider, ground);
  EXPECT_EQ(seenByCrate.rigidbody, nullptr);
  EXPECT_EQ(seenByCrate.transform, ground->GetTransform());
  EXPECT_EQ(seenByCrate.gameObject, ground->GetGameObject());
  ASSERT_FALSE(seenByCrate.contacts.empty());
  for (const eng::ContactPoint& p : seenByCrate.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    EXPECT_TRUE(test::Near(p.normal, {0, 1, 0}));
    EXPECT_EQ(p.thisCollider, crate);
    EXPECT_EQ(p.otherCollider, ground);
  }
  // Landing after a 0.5 m drop: the ground stops the crate's fall, so pushes it up.
  EXPECT_GT(seenByCrate.impulse.y, 0);
  EXPECT_NEAR(seenByCrate.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.5f), 0.2f);
  ASSERT_EQ(groundEar->enters.size(), 1u);
  const Collision& seenByGround = groundEar->enters[0];
  EXPECT_EQ(seenByGround.rigidbody, body);
  EXPECT_TRUE(test::Near(seenByGround.impulse, -seenByCrate.impulse));
  EXPECT_TRUE(test::Near(seenByGround.contacts[0].normal, {0, -1, 0}));

  calls.clear();
  StepFrames(10);
  EXPECT_EQ(Stays(), 20u);
  calls.clear();

  body->SetIsKinematic(true);
  crate->GetTransform()->SetPosition({0, 5, 0});
  StepFrames(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Exit(Crate)", "Crate.Exit(Ground)"}));
  StepFrames(5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(PhysicsWorldTest, TriggersReportEnterAndExitToBothSides) {
  eng::SphereCollider* zone = test::Ball("Zone", {0, 0, 0}, 1);
  zone->SetIsTrigger(true);
  Listen(zone);
  eng::BoxCollider* walker = test::Box("Walker", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  test::Body(walker)->SetIsKinematic(true);
  Listen(walker);
  // Solid contacts need a dynamic body: the kinematic walker passes this post without a call.
  Listen(test::Box("Post", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}));

  std::vector<std::string> seen;
  for (int i = 0; i <= 60; ++i) {
    walker->GetTransform()->SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
    StepFrames(1);
    for (const std::string& c : Changes())
      seen.push_back(c);
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Zone.TriggerEnter(Walker)", "Walker.TriggerEnter(Zone)",
                                      "Zone.TriggerExit(Walker)", "Walker.TriggerExit(Zone)"}));
}

// A collider without a body, moved by its transform over a sleeping crate: a solid one wakes the
// crate and pushes it aside; a trigger pushes nothing and wakes it only for a listener to hear
// of, who hears the crate enter.
TEST_F(PhysicsWorldTest, AMovedColliderWakesSleepingBodiesOnlyWhereItCouldTouchThem) {
  struct Case {
    const char* name;
    bool trigger;
    bool listened;
    bool wakes;
  };
  const Case cases[] = {
      {"solid", false, false, true},
      {"trigger nobody listens to", true, false, false},
      {"trigger with a listener", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Ground();
    eng::Rigidbody* crate = test::Body(test::Box("Crate", {0, 0.5f, 0}));
    eng::BoxCollider* mover = test::Box("Mover", {-1.5f, 0.5f, 0});
    mover->SetIsTrigger(c.trigger);
    if (c.listened) Listen(mover);
    StepSeconds(1.5f);
    ASSERT_TRUE(crate->IsSleeping());
    const Vector3 rest = crate->GetTransform()->Position();
    std::vector<std::string> seen;
    for (int i = 1; i <= 40; ++i) {
      mover->GetTransform()->SetPosition({-1.5f + 0.02f * static_cast<float>(i), 0.5f, 0});
      StepFrames(1);
      for (const std::string& call : Changes())
        seen.push_back(call);
    }
    EXPECT_EQ(!crate->IsSleeping(), c.wakes);
    EXPECT_EQ(!test::Near(crate->GetTransform()->Position(), rest, 0.05f), !c.trigger);
    EXPECT_EQ(seen, c.listened ? std::vector<std::string>{"Mover.TriggerEnter(Crate)"}
                               : std::vector<std::string>{});
    Restart(FixtureContent());
    eng::Time::fixedDeltaTime = 1.0f / 60.0f;
  }
}

// A trigger touches each collider of a body on its own: of a body's two boxes, the one within a
// contact's reach of the trigger's surface enters, the one beyond it does not; whatever the
// trigger's shape.
TEST_F(PhysicsWorldTest, TriggersTouchEachColliderOfABodyWithinReach) {
  struct Case {
    const char* shape;
    float gap;  // from the trigger's surface to the near box
    bool touches;
  };
  const Case cases[] = {
      {"sphere", -0.2f, true},  {"sphere", 0.005f, true},  {"sphere", 0.05f, false},
      {"box", -0.2f, true},     {"box", 0.005f, true},     {"box", 0.05f, false},
      {"capsule", -0.2f, true}, {"capsule", 0.005f, true}, {"capsule", 0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " at " + std::to_string(c.gap));
    // Its surface is 1 m from its centre along x.
    eng::GameObject* zone = test::Spawn("Zone", {0, 0, 0});
    Collider* trigger = nullptr;
    if (std::string(c.shape) == "sphere") {
      auto* sphere = zone->AddComponent<eng::SphereCollider>();
      sphere->SetRadius(1);
      trigger = sphere;
    } else if (std::string(c.shape) == "box") {
      auto* box = zone->AddComponent<eng::BoxCollider>();
      box->SetSize({2, 2, 2});
      trigger = box;
    } else {
      auto* capsule = zone->AddComponent<eng::CapsuleCollider>();
      capsule->SetRadius(1);
      capsule->SetHeight(4);
      trigger = capsule;
    }
    trigger->SetIsTrigger(true);
    Listen(trigger);
    eng::GameObject* cart = test::Spawn("Cart", {1.25f + c.gap, 0, 0});
    cart->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    for (const float x : {0.0f, 1.0f}) {
      eng::GameObject* part =
          test::Spawn(x == 0 ? "Near" : "Far", {1.25f + c.gap + x, 0, 0}, 0, cart->GetTransform());
      part->AddComponent<eng::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    StepFrames(2);
    EXPECT_EQ(Changes(), c.touches ? std::vector<std::string>{"Zone.TriggerEnter(Near)"}
                                   : std::vector<std::string>{});
    eng::Destroy(zone);
    eng::Destroy(cart);
    StepFrames(1);
    calls.clear();
  }
}

// Overlaps nobody listens to are not even looked for: the first listener hears those under way
// begin when it comes.
TEST_F(PhysicsWorldTest, TheFirstTriggerListenerHearsOverlapsUnderWayBegin) {
  eng::SphereCollider* zone = test::Ball("Zone", {0, 0, 0}, 1);
  zone->SetIsTrigger(true);
  eng::BoxCollider* walker = test::Box("Walker", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  test::Body(walker)->SetIsKinematic(true);
  StepFrames(3);
  Listen(walker);
  StepFrames(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Walker.TriggerEnter(Zone)"}));
}

// With listeners elsewhere in the world, pairs none of theirs could hear of are left out, until a
// listener comes to one of the pair's objects (or to the object of a body the collider joins).
TEST_F(PhysicsWorldTest, PairsNoListenerCouldHearOfAreHeardOnceOneComes) {
  Listen(test::Box("Elsewhere", {100, 0, 0}));
  test::Ground();
  eng::BoxCollider* crate = test::Box("Crate", {0, 0.5f, 0});
  test::Body(crate);
  eng::SphereCollider* zone = test::Ball("Zone", {10, 0, 0}, 1);
  zone->SetIsTrigger(true);
  eng::BoxCollider* walker = test::Box("Walker", {10.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  test::Body(walker)->SetIsKinematic(true);
  eng::GameObject* cart = test::Spawn("Cart", {-10, 0.3f, 0});
  cart->AddComponent<Listener>()->calls = &calls;
  eng::GameObject* wheel = test::Spawn("Wheel", {-10, 0.3f, 0}, 0, cart->GetTransform());
  wheel->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
  eng::Rigidbody* wheelBody = wheel->AddComponent<eng::Rigidbody>();
  StepSeconds(1);
  EXPECT_TRUE(calls.empty());

  Listen(crate);
  Listen(walker);
  StepFrames(1);
  EXPECT_EQ(Changes(),
            (std::vector<std::string>{"Crate.Enter(Ground)", "Walker.TriggerEnter(Zone)"}));

  eng::Destroy(wheelBody);
  StepFrames(1);
  cart->AddComponent<eng::Rigidbody>();
  StepFrames(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Cart.Enter(Ground)"}));
}

TEST_F(PhysicsWorldTest, ListenersOnTheBodysObjectHearItsChildColliders) {
  test::Ground();
  eng::GameObject* car = test::Spawn("Car", {0, 1, 0});
  car->AddComponent<eng::Rigidbody>();
  Listener* carEar = car->AddComponent<Listener>();
  carEar->calls = &calls;
  eng::GameObject* wheel = test::Spawn("Wheel", {0, 0.6f, 0}, 0, car->GetTransform());
  wheel->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
  StepSeconds(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Car.Enter(Ground)"}));
}

// A body of one collider whose centre lies off its transform, turned: casts find the collider
// where its centre puts it, it falls straight and lands flat (it turns about the collider, not
// about the transform), and it reports its contacts under the collider. A second collider makes
// it a body of two; taking that away again leaves it where it was.
TEST_F(PhysicsWorldTest, ABodyOfOneOffCentreColliderIsFoundFallsAndTouchesWhereTheColliderIs) {
  eng::BoxCollider* ground = test::Ground();
  eng::GameObject* plank = test::Spawn("Plank", {1, 0.75f, 0});
  plank->GetTransform()->SetEulerAngles({0, 90, 0});
  auto* board = plank->AddComponent<eng::BoxCollider>();
  board->SetSize({1, 0.5f, 0.5f});
  board->SetCenter({2, 0, 0});
  eng::Rigidbody* body = test::Body(board);
  Listener* ear = Listen(board);
  eng::Transform* t = plank->GetTransform();
  const Vector3 centre = t->TransformPoint(board->Center());
  ASSERT_GT((centre - t->Position()).Magnitude(), 1.5f);

  struct Probe {
    const char* name;
    Vector3 from;
    std::string hit;
    float y;
  };
  const auto probe = [](const Probe& p) {
    SCOPED_TRACE(p.name);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(p.from, Vector3::down(), hit, 100));
    EXPECT_EQ(hit.collider->Name(), p.hit);
    EXPECT_NEAR(hit.point.y, p.y, 1e-3f);
    EXPECT_TRUE(test::Near(hit.normal, {0, 1, 0}));
  };
  for (const Probe& p :
       {Probe{"over the centre", centre + Vector3{0, 5, 0}, "Plank", 1.0f},
        Probe{"over the transform", t->Position() + Vector3{0, 5, 0}, "Ground", 0},
        Probe{"over the long side's end", centre + Vector3{0.2f, 5, 0.45f}, "Plank", 1.0f}})
    probe(p);
  eng::RaycastHit swept;
  ASSERT_TRUE(eng::Physics::SphereCast(centre + Vector3{0, 5, 0}, 0.2f, Vector3::down(), swept));
  EXPECT_EQ(swept.collider, board);
  EXPECT_EQ(swept.rigidbody, body);
  EXPECT_NEAR(swept.distance, 5 - 0.25f - 0.2f, 1e-3f);

  StepSeconds(1.5f);
  const Vector3 landed = t->TransformPoint(board->Center());
  EXPECT_TRUE(test::Near(landed, {centre.x, 0.25f, centre.z}, 0.02f));
  EXPECT_TRUE(test::Near(t->Rotation() * Vector3::up(), Vector3::up(), 1e-3f));
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Plank.Enter(Ground)"}));
  ASSERT_EQ(ear->enters.size(), 1u);
  EXPECT_EQ(ear->enters[0].collider, ground);
  ASSERT_FALSE(ear->enters[0].contacts.empty());
  for (const eng::ContactPoint& c : ear->enters[0].contacts) {
    EXPECT_EQ(c.thisCollider, board);
    EXPECT_NEAR(c.point.y, 0, 0.02f);
    EXPECT_LT(std::abs(c.point.x - centre.x), 0.3f);
    EXPECT_LT(std::abs(c.point.z - centre.z), 0.55f);
  }
  probe({"landed", landed + Vector3{0, 5, 0}, "Plank", 0.5f});

  eng::GameObject* peg = test::Spawn("Peg", landed + Vector3{0, 0.5f, 0}, 0, t);
  auto* knob = peg->AddComponent<eng::SphereCollider>();
  knob->SetRadius(0.2f);
  StepFrames(1);
  EXPECT_EQ(knob->AttachedRigidbody(), body);
  probe({"the peg", landed + Vector3{0, 5, 0}, "Peg", 0.95f});
  eng::Destroy(peg);
  StepSeconds(0.5f);
  EXPECT_TRUE(test::Near(t->TransformPoint(board->Center()), landed, 0.01f));
  probe({"the peg gone", landed + Vector3{0, 5, 0}, "Plank", 0.5f});
}

TEST_F(PhysicsWorldTest, IgnoredPairsAndLayersPassThroughEachOther) {
  eng::BoxCollider* ground = test::Ground();
  eng::BoxCollider* ghost = test::Box("Ghost", {-2, 1, 0});
  test::Body(ghost);
  eng::BoxCollider* ghostLayer = test::Box("GhostLayer", {2, 1, 0}, Vector3::one(), 9);
  test::Body(ghostLayer);
  eng::BoxCollider* solid = test::Box("Solid", {0, 1, 0});
  test::Body(solid);
  eng::Physics::IgnoreCollision(*ghost, *ground);
  eng::Physics::IgnoreLayerCollision(0, 9);
  EXPECT_TRUE(eng::Physics::GetIgnoreCollision(*ground, *ghost));
  EXPECT_FALSE(eng::Physics::GetIgnoreCollision(*ground, *solid));
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(9, 0));
  Listen(ground);
  StepSeconds(1);
  EXPECT_LT(ghost->GetTransform()->Position().y, -1);
  EXPECT_LT(ghostLayer->GetTransform()->Position().y, -1);
  EXPECT_NEAR(solid->GetTransform()->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Solid)"}));
  // Queries still see ignored colliders.
  eng::RaycastHit hit;
  EXPECT_TRUE(eng::Physics::Raycast({-2, 10, 0}, Vector3::down(), hit, 100));

  // Contacts come back once the pair is allowed again.
  eng::Physics::IgnoreCollision(*ghost, *ground, false);
  ghost->GetTransform()->SetPosition({-2, 1, 0});
  ghost->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3::zero());
  StepSeconds(1);
  EXPECT_NEAR(ghost->GetTransform()->Position().y, 0.5f, 0.02f);
}

// The object being destroyed hears nothing more (its components are on their way out), and its
// pairs end without an exit.
TEST_F(PhysicsWorldTest, ACollisionCallMayDestroyTheOtherObjectAndNoExitFollows) {
  eng::BoxCollider* ground = test::Ground();
  Listen(ground)->destroyOtherOnEnter = true;
  eng::BoxCollider* crate = test::Box("Crate", {0, 1, 0});
  test::Body(crate);
  Listen(crate);
  StepSeconds(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Crate)"}));
  EXPECT_EQ(eng::GameObject::Find("Crate"), nullptr);
  StepSeconds(1);
  EXPECT_TRUE(calls.empty());
}

// A sleeping pair still touches: it goes on being heard while asleep, a listener that comes
// then hears it begin, and once woken and thrown clear it ends and begins again on landing.
TEST_F(PhysicsWorldTest, PairsGoOnWhileAsleepAndEndAndBeginAgainOnceWoken) {
  eng::BoxCollider* ground = test::Ground();
  Listen(ground);
  eng::BoxCollider* crate = test::Box("Crate", {0, 1, 0});
  eng::Rigidbody* body = test::Body(crate);
  // Away from the heard ground, on a pad nobody listens to.
  eng::BoxCollider* pad = test::Box("Pad", {50, -0.5f, 0}, {4, 1, 4});
  eng::BoxCollider* late = test::Box("Late", {50, 1, 0});
  eng::Rigidbody* lateBody = test::Body(late);
  StepSeconds(4);
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_TRUE(lateBody->IsSleeping());
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Crate)"}));

  Listener* lateEar = Listen(late);
  StepFrames(10);
  EXPECT_EQ(Stays(), 19u);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Late.Enter(Pad)"}));
  EXPECT_TRUE(lateBody->IsSleeping());
  ASSERT_FALSE(lateEar->stays.empty());
  const Collision& asleep = lateEar->stays.back();
  EXPECT_EQ(asleep.collider, pad);
  ASSERT_FALSE(asleep.contacts.empty());
  for (const eng::ContactPoint& p : asleep.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    EXPECT_TRUE(test::Near(p.normal, {0, 1, 0}));
  }
  EXPECT_TRUE(test::Near(asleep.relativeVelocity, Vector3::zero()));

  body->SetVelocity({0, 6, 0});
  EXPECT_FALSE(body->IsSleeping());
  StepFrames(5);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Exit(Crate)"}));
  StepSeconds(2);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Crate)"}));
  EXPECT_TRUE(lateBody->IsSleeping());
}

// Calls come pair by pair in the order the pairs' colliders came into the world, the older
// collider of each pair first, whichever of the two is the ground; the normals and impulses
// are each side's own.
TEST_F(PhysicsWorldTest, PairsAreCalledInTheOrderTheirCollidersCame) {
  struct Case {
    bool groundFirst;
    std::vector<std::string> enters;
    std::vector<std::string> exits;
  };
  const Case cases[] = {
      {true,
       {"Ground.Enter(C)", "C.Enter(Ground)", "Ground.Enter(A)", "A.Enter(Ground)",
        "Ground.Enter(B)", "B.Enter(Ground)"},
       {"Ground.Exit(C)", "C.Exit(Ground)", "Ground.Exit(A)", "A.Exit(Ground)", "Ground.Exit(B)",
        "B.Exit(Ground)"}},
      {false,
       {"C.Enter(Ground)", "Ground.Enter(C)", "A.Enter(Ground)", "Ground.Enter(A)",
        "B.Enter(Ground)", "Ground.Enter(B)"},
       {"C.Exit(Ground)", "Ground.Exit(C)", "A.Exit(Ground)", "Ground.Exit(A)", "B.Exit(Ground)",
        "Ground.Exit(B)"}},
  };
  // Each case on a floor of its own, well apart from the others.
  float offset = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groundFirst);
    const auto floor = [offset] { return test::Box("Ground", {offset, -0.5f, 0}, {20, 1, 20}); };
    eng::BoxCollider* ground = c.groundFirst ? floor() : nullptr;
    std::vector<eng::BoxCollider*> crates;
    std::vector<Listener*> ears;
    for (const char* name : {"C", "A", "B"}) {
      const float x = offset + static_cast<float>(crates.size()) * 3 - 3;
      crates.push_back(test::Box(name, {x, 1, 0}));
      test::Body(crates.back());
      ears.push_back(Listen(crates.back()));
    }
    if (ground == nullptr) ground = floor();
    offset += 100;
    Listener* groundEar = Listen(ground);
    StepSeconds(1);
    EXPECT_EQ(Changes(), c.enters);
    ASSERT_EQ(groundEar->enters.size(), 3u);
    for (size_t i = 0; i < crates.size(); ++i) {
      ASSERT_EQ(ears[i]->enters.size(), 1u);
      const Collision& up = ears[i]->enters[0];
      const Collision& down = groundEar->enters[i];
      EXPECT_EQ(down.collider, crates[i]);
      ASSERT_FALSE(up.contacts.empty());
      EXPECT_TRUE(test::Near(up.contacts[0].normal, {0, 1, 0}));
      EXPECT_TRUE(test::Near(down.contacts[0].normal, {0, -1, 0}));
      EXPECT_GT(up.impulse.y, 0);
      EXPECT_TRUE(test::Near(down.impulse, -up.impulse));
      EXPECT_TRUE(test::Near(up.relativeVelocity, -down.relativeVelocity));
    }
    for (eng::BoxCollider* crate : crates) {
      crate->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
      crate->GetTransform()->SetPosition(crate->GetTransform()->Position() + Vector3{0, 5, 0});
    }
    StepFrames(1);
    EXPECT_EQ(Changes(), c.exits);
  }
}

// A call that takes a collider out of the world drops the calls of its pairs still to come in
// that step, and its pairs end without an exit; back in the world it begins anew.
TEST_F(PhysicsWorldTest, ACallThatTakesALaterPairsColliderOutDropsThatPairsCalls) {
  eng::BoxCollider* ground = test::Ground();
  Listener* groundEar = Listen(ground);
  eng::BoxCollider* first = test::Box("First", {-2, 1, 0});
  test::Body(first);
  Listen(first);
  eng::BoxCollider* second = test::Box("Second", {2, 1, 0});
  test::Body(second);
  Listen(second);
  eng::BoxCollider* third = test::Box("Third", {6, 1, 0});
  test::Body(third);
  groundEar->disableOnEnter = second;
  StepSeconds(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(First)", "First.Enter(Ground)",
                                                 "Ground.Enter(Third)"}));
  EXPECT_FALSE(second->Enabled());
  StepFrames(3);
  EXPECT_EQ(Changes(), std::vector<std::string>{});

  // Without its collider it fell through the floor: it starts again from above.
  second->GetTransform()->SetPosition({2, 1, 0});
  second->GetComponent<eng::Rigidbody>()->SetVelocity(Vector3::zero());
  second->SetEnabled(true);
  StepSeconds(1);
  EXPECT_EQ(Changes(), (std::vector<std::string>{"Ground.Enter(Second)", "Second.Enter(Ground)"}));
}

TEST_F(PhysicsWorldTest, TheProjectsCollisionMatrixAndSolverIterationsAreRead) {
  const std::filesystem::path content = DataFolder() / "matrix-content";
  std::filesystem::create_directories(content);
  std::ofstream(content / "Project.json") << R"({
    "scenes": [],
    "layers": {"0": "Default", "8": "Debris", "9": "Player"},
    "tags": ["Untagged"],
    "collisionMatrix": {"ignore": [["Debris", "Player"], ["Debris", "Debris"], ["Nope", "Default"], 3]},
    "solverIterations": 4
  })";
  Restart(content);
  EXPECT_EQ(eng::PhysicsWorld::Get().SolverIterations(), 4);
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 0));
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(9, 9));
  EXPECT_TRUE(log.Contains("unknown layer", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("not a pair", eng::LogLevel::Error));
}

// A count the solver cannot use keeps the default, with a line naming the setting.
TEST_F(PhysicsWorldTest, AnUnusableSolverIterationCountKeepsTheDefault) {
  for (const char* iterations : {"0", "2.5", "\"many\"", "1000"}) {
    SCOPED_TRACE(iterations);
    log.Clear();
    const std::filesystem::path content = DataFolder() / "iterations-content";
    std::filesystem::create_directories(content);
    std::ofstream(content / "Project.json")
        << R"({"scenes": [], "layers": {"0": "Default"}, "tags": ["Untagged"], "solverIterations": )"
        << iterations << "}";
    Restart(content);
    EXPECT_EQ(eng::PhysicsWorld::Get().SolverIterations(), 10);
    EXPECT_TRUE(log.Contains("\"solverIterations\"", eng::LogLevel::Error));
  }
}

}  // namespace
