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

// A crowded scene of resting scenery, moving bodies and triggers on two layers: whatever order
// the world walks its boxes in, the nearest hit is the first of all hits, a filled list matches
// a returned one, and the answers hold while bodies move.
TEST_F(PhysicsQueryTest, TheNearestHitIsTheFirstOfAllHitsInACrowdedScene) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> place(-20, 20);
  std::uniform_real_distribution<float> size(0.2f, 3);
  std::uniform_int_distribution<int> kind(0, 3);
  for (int i = 0; i < 300; ++i) {
    const Vector3 at{place(rng), place(rng) * 0.2f, place(rng)};
    const int layer = i % 2 == 0 ? kNearLayer : kFarLayer;
    eng::Collider* c = nullptr;
    switch (kind(rng)) {
      case 0:
        c = test::Box("Box" + std::to_string(i), at, {size(rng), size(rng), size(rng)}, layer);
        break;
      case 1:
        c = test::Ball("Ball" + std::to_string(i), at, size(rng) * 0.5f, layer);
        break;
      case 2:
        c = test::Ball("Body" + std::to_string(i), at, size(rng) * 0.5f, layer);
        test::Body(c)->SetUseGravity(false);
        test::Body(c)->SetVelocity({place(rng) * 0.1f, 0, place(rng) * 0.1f});
        break;
      default:
        c = test::Box("Zone" + std::to_string(i), at, {size(rng), size(rng), size(rng)}, layer);
        c->SetIsTrigger(true);
        break;
    }
  }
  const uint32_t masks[] = {Physics::kAllLayers, 1u << kNearLayer};
  std::vector<RaycastHit> filled;
  int hitRays = 0;
  for (int round = 0; round < 3; ++round) {
    StepFrames(5);  // bodies move, resting objects settle in the broadphase
    for (int i = 0; i < 200; ++i) {
      const Vector3 from{place(rng), place(rng) * 0.2f, place(rng)};
      const Vector3 direction = Vector3{place(rng), place(rng) * 0.1f, place(rng)}.Normalized();
      const float length = size(rng) * 15;
      for (const uint32_t mask : masks) {
        const std::vector<RaycastHit> all = Physics::RaycastAll(from, direction, length, mask);
        Physics::RaycastAll(from, direction, filled, length, mask);
        ASSERT_EQ(Names(filled), Names(all));
        RaycastHit nearest;
        const bool found = Physics::Raycast(from, direction, nearest, length, mask);
        ASSERT_EQ(found, !all.empty());
        if (!found) continue;
        ++hitRays;
        EXPECT_FLOAT_EQ(nearest.distance, all.front().distance);
        for (size_t k = 1; k < all.size(); ++k)
          EXPECT_LE(all[k - 1].distance, all[k].distance);
        RaycastHit swept;
        ASSERT_TRUE(Physics::CapsuleCast(from, from + direction * 0.1f, 0.05f, direction, swept,
                                         length, mask));
        Physics::CapsuleCastAll(from, from + direction * 0.1f, 0.05f, direction, filled, length,
                                mask);
        ASSERT_FALSE(filled.empty());
        EXPECT_FLOAT_EQ(swept.distance, filled.front().distance);
      }
    }
  }
  EXPECT_GT(hitRays, 200);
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
