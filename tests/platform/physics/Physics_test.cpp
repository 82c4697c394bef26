#include "physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/MeshCollider.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Physics;
using eng::QueryTriggerInteraction;
using eng::RaycastHit;
using eng::Vector3;

constexpr int kNearLayer = 8;
constexpr int kFarLayer = 9;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& h : hits)
    names.push_back(h.collider->Name());
  return names;
}

std::vector<std::string> Names(const std::vector<eng::Collider*>& colliders) {
  std::vector<std::string> names;
  for (const eng::Collider* c : colliders)
    names.push_back(c->Name());
  return names;
}

using PhysicsQueryTest = test::EngineTest;

// Two unit boxes on the +z axis: "Near" (faces z 4.5 and 5.5) and "Far" behind it.
struct TwoBoxes {
  TwoBoxes()
      : nearBox(test::Box("Near", {0, 0, 5}, Vector3::one(), kNearLayer)),
        farBox(test::Box("Far", {0, 0, 10}, Vector3::one(), kFarLayer)) {}
  eng::BoxCollider* nearBox;
  eng::BoxCollider* farBox;
};

TEST_F(PhysicsQueryTest, RayFindsTheNearestColliderOfTheMaskWithinItsLength) {
  const TwoBoxes scene;
  struct Case {
    uint32_t mask;
    float length;
    std::optional<std::string> hit;
    float distance;
  };
  const Case cases[] = {
      {Physics::kAllLayers, 100, "Near", 4.5f},
      {1u << kFarLayer, 100, "Far", 9.5f},
      {(1u << kNearLayer) | (1u << kFarLayer), 100, "Near", 4.5f},
      {1u << 3, 100, std::nullopt, 0},
      {Physics::kAllLayers, 4.4f, std::nullopt, 0},
      {Physics::kAllLayers, Physics::kInfinity, "Near", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " length " << c.length);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, c.mask);
    ASSERT_EQ(found, c.hit.has_value());
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.length, c.mask), found);
    if (!found) continue;
    EXPECT_EQ(hit.collider->Name(), *c.hit);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, hit.collider->GetTransform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(test::Near(hit.point, {0, 0, c.distance}));
    EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));
  }
}

TEST_F(PhysicsQueryTest, RayDirectionNeedNotBeUnitAndDegenerateRaysFindNothing) {
  const TwoBoxes scene;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 20}, hit, 100));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit, 100));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, std::nanf("")}, {0, 0, 1}, hit, 100));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, std::nanf("")));
}

TEST_F(PhysicsQueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  test::Box("Hidden", {0, 0, 5}, Vector3::one(), 2);
  test::Box("Seen", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Seen");
}

TEST_F(PhysicsQueryTest, TriggerPolicyDecidesWhetherTriggersAreHit) {
  test::Ball("Zone", {0, 0, 3}, 1)->SetIsTrigger(true);
  test::Box("Wall", {0, 0, 10});
  struct Case {
    QueryTriggerInteraction policy;
    bool globalHitsTriggers;
    std::string expected;
  };
  const Case cases[] = {
      {QueryTriggerInteraction::Collide, false, "Zone"},
      {QueryTriggerInteraction::Ignore, true, "Wall"},
      {QueryTriggerInteraction::UseGlobal, true, "Zone"},
      {QueryTriggerInteraction::UseGlobal, false, "Wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers, c.policy));
    EXPECT_EQ(hit.collider->Name(), c.expected);
    ASSERT_TRUE(
        Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100, Physics::kAllLayers, c.policy));
    EXPECT_EQ(hit.collider->Name(), c.expected);
    const auto touching =
        Names(Physics::OverlapSphere({0, 0, 2}, 0.5f, Physics::kAllLayers, c.policy));
    EXPECT_EQ(touching.size(), c.expected == "Zone" ? 1u : 0u);
  }
}

TEST_F(PhysicsQueryTest, AllHitsComeOncePerColliderNearestFirst) {
  // Made far to near, so creation order cannot pass for distance order.
  test::Box("C", {0, 0, 9});
  test::Box("B", {0, 0, 6});
  auto* a = test::Box("A", {0, 0, 3});
  test::Box("Off", {5, 0, 6});
  test::Box("Beyond", {0, 0, 30});
  const std::vector<std::string> order{"A", "B", "C"};

  const auto rays = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
  EXPECT_EQ(Names(rays), order);
  ASSERT_EQ(rays.size(), 3u);
  EXPECT_NEAR(rays[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(rays[1].distance, 5.5f, 1e-3f);
  EXPECT_NEAR(rays[2].distance, 8.5f, 1e-3f);
  EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.3f, {0, 0, 1}, 20)), order);
  EXPECT_EQ(Names(Physics::CapsuleCastAll({0, -0.2f, 0}, {0, 0.2f, 0}, 0.3f, {0, 0, 1}, 20)),
            order);

  // A body's colliders are hit one by one and all carry the body.
  auto* body = test::Body(a);
  body->SetUseGravity(false);
  auto* second =
      test::Spawn("A2", {0, 0, 4}, 0, a->GetTransform())->AddComponent<eng::BoxCollider>();
  second->SetSize({1, 1, 0.5f});
  const auto withBody = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
  EXPECT_EQ(Names(withBody), (std::vector<std::string>{"A", "A2", "B", "C"}));
  EXPECT_EQ(withBody[0].rigidbody, body);
  EXPECT_EQ(withBody[1].rigidbody, body);
  EXPECT_EQ(withBody[1].transform, body->GetTransform());
}

// A plain answer for the crowded scene below: where a ray (or a sphere of `grow` moved along it)
// first meets an upright box or a ball, from its centre and size alone.
struct PlainShape {
  eng::Collider* collider;
  bool ball;
  Vector3 half;  // boxes
  float radius;  // balls
  uint32_t layerBit;
  bool trigger;
};

struct PlainEntry {
  bool hit = false;
  bool inside = false;  // the origin is in the shape
  float distance = 0;
};

// Slab test of the box [center - half, center + half] along the unit `dir`, within `length`.
PlainEntry EnterBox(const Vector3& from, const Vector3& dir, float length, const Vector3& center,
                    const Vector3& half) {
  PlainEntry e;
  float enter = 0;
  float exit = length;
  for (int i = 0; i < 3; ++i) {
    const float lo = center[i] - half[i] - from[i];
    const float hi = center[i] + half[i] - from[i];
    if (dir[i] == 0) {
      if (lo > 0 || hi < 0) return e;
      continue;
    }
    float a = lo / dir[i];
    float b = hi / dir[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
  }
  e.hit = enter <= exit;
  e.inside = e.hit && enter == 0;
  e.distance = enter;
  return e;
}

PlainEntry EnterBall(const Vector3& from, const Vector3& dir, float length, const Vector3& center,
                     float radius) {
  PlainEntry e;
  const Vector3 m = from - center;
  const float b = Vector3::Dot(m, dir);
  const float c = m.SqrMagnitude() - radius * radius;
  if (c <= 0) {
    e.hit = e.inside = true;
    return e;
  }
  const float disc = b * b - c;
  if (b > 0 || disc < 0) return e;
  e.distance = -b - std::sqrt(disc);
  e.hit = e.distance <= length;
  return e;
}

// The shape grown by `grow` (the cast sphere's radius) and `slack`: `outer` holds the true swept
// shape, `inner` lies within it, so a cast must find what `inner` meets and nothing that `outer`
// misses. A box's swept shape is rounded; the upright boxes grown along one axis at a time lie
// inside it, the box grown along all three holds it.
void Bracket(const PlainShape& s, const Vector3& from, const Vector3& dir, float length, float grow,
             float slack, PlainEntry& inner, PlainEntry& outer) {
  const Vector3 center = s.collider->GetTransform()->Position();
  if (s.ball) {
    inner = EnterBall(from, dir, length, center, s.radius + grow - slack);
    outer = EnterBall(from, dir, length, center, s.radius + grow + slack);
    return;
  }
  const Vector3 shrink{slack, slack, slack};
  outer = EnterBox(from, dir, length, center, s.half + Vector3{grow, grow, grow} + shrink);
  inner = PlainEntry{};
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 half = s.half - shrink;
    half[axis] += grow;
    const PlainEntry e = EnterBox(from, dir, length, center, half);
    if (e.hit && (!inner.hit || e.distance < inner.distance)) inner = e;
  }
}

// A crowded scene of resting scenery, moving bodies and triggers on two layers, checked ray by ray
// against the plain answers: however the world walks its boxes, every collider a ray or a moving
// sphere must meet is found at its distance and nothing else is, nearest first; the nearest-hit
// queries answer the first of all hits, and a filled list matches a returned one. Answers within
// a hair of a surface (grazing rays) are not judged.
TEST_F(PhysicsQueryTest, CastsFindWhatPlainShapeTestsFindInACrowdedScene) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> place(-20, 20);
  std::uniform_real_distribution<float> size(0.2f, 3);
  std::uniform_int_distribution<int> kind(0, 3);
  std::vector<PlainShape> shapes;
  for (int i = 0; i < 300; ++i) {
    const Vector3 at{place(rng), place(rng) * 0.2f, place(rng)};
    const int layer = i % 2 == 0 ? kNearLayer : kFarLayer;
    PlainShape s{nullptr, false, {}, 0, 1u << layer, false};
    switch (kind(rng)) {
      case 0:
        s.half = Vector3{size(rng), size(rng), size(rng)} * 0.5f;
        s.collider = test::Box("Box" + std::to_string(i), at, s.half * 2, layer);
        break;
      case 1:
        s.ball = true;
        s.radius = size(rng) * 0.5f;
        s.collider = test::Ball("Ball" + std::to_string(i), at, s.radius, layer);
        break;
      case 2:
        s.ball = true;
        s.radius = size(rng) * 0.5f;
        s.collider = test::Ball("Body" + std::to_string(i), at, s.radius, layer);
        test::Body(s.collider)->SetUseGravity(false);
        test::Body(s.collider)->SetVelocity({place(rng) * 0.1f, 0, place(rng) * 0.1f});
        break;
      default:
        s.half = Vector3{size(rng), size(rng), size(rng)} * 0.5f;
        s.collider = test::Box("Zone" + std::to_string(i), at, s.half * 2, layer);
        s.collider->SetIsTrigger(true);
        s.trigger = true;
        break;
    }
    shapes.push_back(s);
  }
  struct Query {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    float radius;  // 0 for a ray
  };
  const Query queries[] = {
      {Physics::kAllLayers, QueryTriggerInteraction::Collide, 0},
      {1u << kNearLayer, QueryTriggerInteraction::Ignore, 0},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, 0.3f},
      {1u << kFarLayer, QueryTriggerInteraction::Collide, 0.05f},
  };
  // Exact shape tests for rays; Bullet's convex casts are good to a centimetre at grazing angles.
  constexpr float kRaySlack = 1e-3f;
  constexpr float kSweepSlack = 1e-2f;
  std::vector<RaycastHit> filled;
  int judged = 0;
  int found = 0;
  for (int round = 0; round < 3; ++round) {
    StepFrames(5);  // bodies move, resting objects settle in the broadphase
    for (int i = 0; i < 200; ++i) {
      const Vector3 from{place(rng), place(rng) * 0.2f, place(rng)};
      const Vector3 direction = Vector3{place(rng), place(rng) * 0.1f, place(rng)}.Normalized();
      const float length = size(rng) * 15;
      for (const Query& q : queries) {
        const bool sweep = q.radius > 0;
        const float slack = sweep ? kSweepSlack : kRaySlack;
        const std::vector<RaycastHit> all =
            sweep ? Physics::SphereCastAll(from, q.radius, direction, length, q.mask, q.triggers)
                  : Physics::RaycastAll(from, direction, length, q.mask, q.triggers);
        for (size_t k = 1; k < all.size(); ++k)
          ASSERT_LE(all[k - 1].distance, all[k].distance);
        for (const PlainShape& s : shapes) {
          if ((s.layerBit & q.mask) == 0 ||
              (s.trigger && q.triggers == QueryTriggerInteraction::Ignore))
            continue;
          PlainEntry inner;
          PlainEntry outer;
          Bracket(s, from, direction, length, q.radius, slack, inner, outer);
          const auto it = std::find_if(all.begin(), all.end(), [&s](const RaycastHit& h) {
            return h.collider == s.collider;
          });
          const bool reported = it != all.end();
          // A ray does not report the shape it starts in; a moving sphere reports it at 0.
          const bool mustHit = inner.hit && (sweep || !outer.inside);
          const bool mustMiss = !outer.hit || (!sweep && inner.inside);
          if (!mustHit && !mustMiss) continue;
          ++judged;
          ASSERT_EQ(reported, mustHit) << s.collider->Name() << (sweep ? " swept" : " ray")
                                       << " from " << from << " along " << direction;
          if (!reported) continue;
          ++found;
          EXPECT_GE(it->distance, outer.distance - slack) << s.collider->Name();
          EXPECT_LE(it->distance, inner.distance + slack) << s.collider->Name();
        }
        RaycastHit nearest;
        const bool any =
            sweep ? Physics::SphereCast(from, q.radius, direction, nearest, length, q.mask,
                                        q.triggers)
                  : Physics::Raycast(from, direction, nearest, length, q.mask, q.triggers);
        ASSERT_EQ(any, !all.empty());
        if (any) {
          EXPECT_FLOAT_EQ(nearest.distance, all.front().distance);
        }
        // The filled lists: a ray's, and a capsule's whose caps meet (a sphere).
        if (sweep) {
          Physics::CapsuleCastAll(from, from, q.radius, direction, filled, length, q.mask,
                                  q.triggers);
        } else {
          Physics::RaycastAll(from, direction, filled, length, q.mask, q.triggers);
        }
        ASSERT_EQ(Names(filled), Names(all));
      }
    }
  }
  // The scene is crowded enough that most shapes are judged and many are met.
  EXPECT_GT(judged, 100000);
  EXPECT_GT(found, 1000);
}

TEST_F(PhysicsQueryTest, RaysAreExactAtGrazingAngles) {
  // A turned box and a ball, each passed by rays 2 mm outside and 2 mm inside their surface.
  auto* box = test::Box("Box", {0, 1, 10}, {4, 2, 1});
  box->GetTransform()->SetEulerAngles({0, 30, 0});
  test::Ball("Ball", {20, 1, 10}, 1);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 2.002f, 0}, {0, 0, 1}, hit, 100));
  ASSERT_TRUE(Physics::Raycast({0, 1.998f, 0}, {0, 0, 1}, hit, 100));
  // The front face of the turned box crosses x = 0 at z = 10 - 0.5 / cos(30).
  EXPECT_NEAR(hit.distance, 10 - 0.5f / std::cos(0.5235988f), 1e-4f);
  EXPECT_TRUE(test::Near(hit.normal, eng::Quaternion::Euler(0, 30, 0) * Vector3{0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({21.002f, 1, 0}, {0, 0, 1}, hit, 100));
  ASSERT_TRUE(Physics::Raycast({20.998f, 1, 0}, {0, 0, 1}, hit, 100));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(1 - 0.998f * 0.998f), 1e-3f);
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderDoesNotReportIt) {
  test::Box("Around", {0, 0, 0}, {4, 4, 4});
  test::Ball("Ball", {0, 0, 0}, 3);
  auto* hull = test::Spawn("Hull", {0, 0, 0})->AddComponent<eng::MeshCollider>();
  hull->SetConvex(true);
  hull->SetMesh({{-2, -2, -2}, {2, -2, -2}, {0, 2, -2}, {0, 0, 2}}, {});
  test::Box("Ahead", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, -0.5f, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->Name(), "Ahead");
  EXPECT_EQ(Names(Physics::RaycastAll({0, -0.5f, 0}, {0, 0, 1}, 100)),
            (std::vector<std::string>{"Ahead"}));
}

TEST_F(PhysicsQueryTest, SphereCastTravelsUntilTheSphereTouches) {
  test::Box("Wall", {0, 0, 5});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_NEAR(hit.distance, 4.0f, 2e-3f);
  EXPECT_TRUE(test::Near(hit.point, {0, 0, 4.5f}, 2e-3f));
  EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 3.9f));
  // Passing beside the wall: the sphere reaches it, the ray of its centre does not.
  EXPECT_TRUE(Physics::SphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_FALSE(Physics::Raycast({0.9f, 0, 0}, {0, 0, 1}, 100));
}

TEST_F(PhysicsQueryTest,
       CastsStartingInsideReportDistanceZeroTheNearestPointAndTheReverseDirection) {
  // The box's faces lie at x = 0.9 and x = 1.9.
  test::Box("Box", {1.4f, 0, 0});
  struct Case {
    const char* what;
    Vector3 origin;
    Vector3 expectedPoint;
  };
  const Case cases[] = {
      // The sphere pokes into the box, its centre outside: the box's point nearest the centre.
      {"overlapping", {0, 0.2f, 0}, {0.9f, 0.2f, 0}},
      // The centre inside: the centre itself.
      {"centre inside", {1.2f, 0.1f, 0}, {1.2f, 0.1f, 0}},
  };
  const Vector3 direction{0, 0, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(c.origin, 1, direction, hit, 10));
    EXPECT_EQ(hit.collider->Name(), "Box");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_TRUE(test::Near(hit.point, c.expectedPoint));
    EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));

    ASSERT_TRUE(Physics::CapsuleCast(c.origin - Vector3{0, 0.1f, 0}, c.origin + Vector3{0, 0.1f, 0},
                                     1, direction, hit, 10));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));
  }
}

TEST_F(PhysicsQueryTest, ZeroLengthSphereCastIsAnOverlapTest) {
  test::Box("Box", {1.4f, 0, 0});
  RaycastHit hit;
  for (const auto& [direction, length] :
       std::vector<std::pair<Vector3, float>>{{Vector3::zero(), 1}, {{0, 0, 1}, 0}}) {
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, direction, hit, length));
    EXPECT_EQ(hit.collider->Name(), "Box");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_TRUE(test::Near(hit.point, {0.9f, 0, 0}));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.8f, direction, hit, length));
  }
}

TEST_F(PhysicsQueryTest, CapsuleCastSweepsTheWholeCapsule) {
  // A post to the right of the path: only a capsule reaching out to x = 2 meets it.
  test::Box("Post", {2, 0, 5}, {0.5f, 4, 0.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::CapsuleCast({-2, 0, 0}, {2, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->Name(), "Post");
  EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
  EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));
  EXPECT_FALSE(Physics::CapsuleCast({-2, 0, 0}, {1, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
  // Both ends at one point: a sphere cast.
  EXPECT_FALSE(Physics::CapsuleCast({0, 0, 0}, {0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
  EXPECT_TRUE(Physics::CapsuleCast({2, 0, 0}, {2, 0, 0}, 0.25f, {0, 0, 1}, hit, 100));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEveryTouchingColliderInCreationOrder) {
  test::Box("Right", {1.4f, 0, 0}, Vector3::one(), kNearLayer);
  test::Ball("Left", {-1.2f, 0, 0}, 0.5f, kFarLayer);
  test::Box("Away", {5, 0, 0});
  auto* body = test::Body(test::Ball("Above", {0, 1.3f, 0}, 0.5f));
  body->SetUseGravity(false);

  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1)),
            (std::vector<std::string>{"Right", "Left", "Above"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1, 1u << kFarLayer)),
            (std::vector<std::string>{"Left"}));
  EXPECT_TRUE(Names(Physics::OverlapSphere({0, 0, 0}, 0.6f)).empty());
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1, 1u << kNearLayer));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1, 1u << 3));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.6f));
  EXPECT_EQ(Names(Physics::OverlapCapsule({0, -3, 0}, {0, 3, 0}, 0.1f)),
            (std::vector<std::string>{"Above"}));
  EXPECT_TRUE(Physics::CheckCapsule({-3, 0, 0}, {3, 0, 0}, 0.1f));
}

TEST_F(PhysicsQueryTest, TriangleMeshesAreHitOnTheirFrontFacesConvexMeshesFromBothSides) {
  // A quad in the plane z = 5, clockwise as seen from -z.
  const std::vector<Vector3> quad{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  const std::vector<int> front{0, 1, 2, 0, 2, 3};
  auto* sheet = test::Spawn("Sheet", {0, 0, 5})->AddComponent<eng::MeshCollider>();
  sheet->SetMesh(quad, front);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  EXPECT_TRUE(test::Near(hit.normal, {0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit, 100));

  // A tetrahedron hull, from outside on either side.
  auto* hull = test::Spawn("Hull", {0, 0, 20})->AddComponent<eng::MeshCollider>();
  hull->SetConvex(true);
  hull->SetMesh({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}}, {});
  ASSERT_TRUE(Physics::Raycast({0, -0.2f, 10}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->Name(), "Hull");
  EXPECT_NEAR(hit.distance, 9, 1e-2f);
  ASSERT_TRUE(Physics::Raycast({0, -0.2f, 30}, {0, 0, -1}, hit, 100));
  EXPECT_EQ(hit.collider->Name(), "Hull");
}

TEST_F(PhysicsQueryTest, BadTrianglesAreLeftOutAndLogged) {
  auto* sheet = test::Spawn("Sheet", {0, 0, 5})->AddComponent<eng::MeshCollider>();
  sheet->SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 1, 2, 0, 1, 7, 0});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({-0.5f, 0.2f, 0}, {0, 0, 1}, hit, 100));
  EXPECT_TRUE(log.Contains("Sheet", eng::LogLevel::Error));
  sheet->SetMesh({}, {});
  EXPECT_FALSE(Physics::Raycast({-0.5f, 0.2f, 0}, {0, 0, 1}, hit, 100));
}

using ProjectLayersTest = test::EngineTest;

// The game's fixed numeric masks must pick the layers their rays are meant for.
TEST_F(ProjectLayersTest, ShippedTableNamesEveryLayerTheGameUsesAndFitsItsFixedMasks) {
  Restart(ShippedContent());
  using eng::ProjectSettings;
  const char* names[] = {
      "Default",        "UI",          "Enemy",         "Car",      "Ground",
      "Player",         "Environment", "Hittable",      "Obstacle", "SFXCatcher",
      "Pedestrian",     "Bullet",      "60Fov",         "TopUI",    "PerspectiveUI",
      "Deadly_Physics", "Obstacles",   "Ignore Raycast"};
  std::vector<int> numbers;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const int layer = ProjectSettings::NameToLayer(name);
    ASSERT_GE(layer, 0);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), layer), 0);
    numbers.push_back(layer);
  }
  EXPECT_EQ(ProjectSettings::NameToLayer("UI"), 5);
  EXPECT_EQ(ProjectSettings::NameToLayer("Ignore Raycast"), 2);
  // Tracking and railgun rays: enemies and the drone on the hittable layer.
  EXPECT_EQ(ProjectSettings::GetMask({"Enemy", "Hittable"}), 66560u);
  // Lock-on capsule cast: enemies and vehicles.
  EXPECT_EQ(ProjectSettings::GetMask({"Enemy", "Car"}), 2098176u);
  // Pointer and guided-rocket rays pass the shooter, its sound zone and the shots.
  EXPECT_EQ(static_cast<int32_t>(~ProjectSettings::GetMask({"Player", "SFXCatcher", "Bullet"})),
            -137217);
  // The drone's spot checks leave out its own layer.
  EXPECT_EQ(ProjectSettings::NameToLayer("Hittable"), 16);
  // The chest room's suitcases sit under the menu perspective camera.
  EXPECT_EQ(ProjectSettings::NameToLayer("PerspectiveUI"), 20);
  EXPECT_EQ(ProjectSettings::NameToLayer("No Such Layer"), -1);
  EXPECT_EQ(ProjectSettings::GetMask({"No Such Layer", "Ground"}),
            ProjectSettings::GetMask({"Ground"}));
  EXPECT_TRUE(ProjectSettings::IsKnownTag("Hitbox_Head"));
  EXPECT_TRUE(ProjectSettings::IsKnownTag("UICamera"));
}

}  // namespace
