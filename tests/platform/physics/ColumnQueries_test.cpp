/*
 * Holds the batched column queries to the single queries they must agree with: column by column,
 * RaycastColumns has to answer as Raycast does, and CheckCapsuleColumns as CheckSphere or
 * CheckCapsule does. The scenes are seeded or laid out by hand, so a failing column fails again on
 * the next run. Each comparison also counts its hits, because two queries that both find nothing
 * would agree without proving much. The last test passes grids and inputs that have no answer and
 * expects results of the right size that report nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/ColumnGrid.h"
#include "math/Quaternion.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

using eng::ColumnGrid;
using eng::Physics;
using eng::QueryTriggerInteraction;
using eng::RaycastHit;
using eng::Vector3;

// The rays run from y = 30 to y = -30. The tower is 40 high around y = 20, so it spans 0 to 40 and
// the rays over it start inside.
constexpr float kTop = 30;
constexpr float kLength = 60;

class ColumnQueriesTest : public test::EngineTest {
 protected:
  // A town of turned boxes, balls, capsules, a ramp of triangles, a moving crate, a trigger zone,
  // boxes on a second layer and a tower that the rays start inside, over a floor.
  void BuildTown() {
    // A fixed seed gives the same town on each run of one build. The distributions and the order
    // in which a call's arguments are evaluated are up to the library and the compiler, so another
    // toolchain may place things differently, and the tests must not rely on exact positions.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-9, 9);
    std::uniform_real_distribution<float> size(0.3f, 3);
    std::uniform_real_distribution<float> turn(0, 360);
    test::Ground();
    for (int i = 0; i < 40; ++i) {
      // Each fifth box goes on the other layer, 8 of the 40, which gives the single-layer case
      // something to find and something to pass over.
      eng::BoxCollider* box =
          test::Box("Box", {place(rng), size(rng), place(rng)},
                    {size(rng), size(rng) * 2, size(rng)}, i % 5 == 0 ? kOtherLayer : 0);
      // Each third box is tipped about x as well as turned, so its top is no longer level.
      box->GetTransform()->SetEulerAngles({i % 3 == 0 ? turn(rng) : 0, turn(rng), 0});
    }
    for (int i = 0; i < 10; ++i)
      test::Ball("Ball", {place(rng), size(rng) + 1, place(rng)}, size(rng) * 0.5f);
    for (int i = 0; i < 6; ++i) {
      eng::GameObject* g = test::Spawn("Capsule", {place(rng), 2, place(rng)});
      g->GetTransform()->SetEulerAngles({turn(rng), 0, turn(rng)});
      auto* capsule = g->AddComponent<eng::CapsuleCollider>();
      capsule->SetRadius(0.4f);
      capsule->SetHeight(2.5f);
    }
    auto* ramp = test::Spawn("Ramp", {4, 0, -4})->AddComponent<eng::MeshCollider>();
    // Both triangles are wound so that the cross product of their edges points up, towards the
    // rays. The surface climbs from y = 0 to y = 2 along x.
    ramp->SetMesh({{-2, 0, -2}, {2, 2, -2}, {2, 2, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
    // The crate's body gives some hits a rigidbody, which the raycast test compares as well.
    test::Body(test::Box("Crate", {-3, 4, 3}, {1.5f, 1.5f, 1.5f}));
    test::Box("Zone", {0, 1, 0}, {6, 2, 6})->SetIsTrigger(true);
    test::Box("Tower", {-7, 20, 7}, {2.2f, 40, 1.7f})->GetTransform()->SetEulerAngles({0, 30, 0});
  }

  // At the default step 20.5 / 0.37 is 55.4, which makes 55 by 52 columns. The sides differ on
  // purpose of indexing: with a square grid, swapping x and z would still stay in range.
  static ColumnGrid Grid(float step = 0.37f) {
    ColumnGrid grid;
    grid.x0 = -10.1f;
    grid.z0 = -10.3f;
    grid.step = step;
    grid.width = static_cast<int>(20.5f / step);
    grid.depth = static_cast<int>(20.5f / step) - 3;
    return grid;
  }

  static constexpr int kOtherLayer = 9;
};

TEST_F(ColumnQueriesTest, ColumnRaysAnswerAsOneRaycastPerColumn) {
  BuildTown();
  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggerInteraction triggers;
  };
  const Case cases[] = {
      {"every layer, triggers ignored", Physics::kAllLayers, QueryTriggerInteraction::Ignore},
      {"triggers hit", Physics::kAllLayers, QueryTriggerInteraction::Collide},
      {"one layer", 1u << kOtherLayer, QueryTriggerInteraction::Ignore},
  };
  const ColumnGrid grid = Grid();
  std::vector<RaycastHit> hits;
  for (const Case& c : cases) {
    // The same vector serves all the cases, so each call has to replace what the last one left in
    // it.
    Physics::RaycastColumns(grid, kTop, kLength, hits, c.mask, c.triggers);
    ASSERT_EQ(hits.size(), grid.Count()) << c.what;
    int found = 0;
    for (int z = 0; z < grid.depth; ++z) {
      for (int x = 0; x < grid.width; ++x) {
        const RaycastHit& column = hits[grid.Index(x, z)];
        RaycastHit single;
        const bool hit = Physics::Raycast({grid.X(x), kTop, grid.Z(z)}, Vector3::down(), single,
                                          kLength, c.mask, c.triggers);
        // A null collider is how a column reports a miss. The assertion stops the test here
        // because the fields of a miss have nothing to compare.
        ASSERT_EQ(column.collider != nullptr, hit) << c.what << " at " << x << ", " << z;
        if (!hit) continue;
        ++found;
        EXPECT_NEAR(column.distance, single.distance, 1e-4f) << c.what << " at " << x << ", " << z;
        EXPECT_TRUE(test::Near(column.point, single.point)) << c.what;
        // Where two colliders share the nearest surface either may be named.
        if (std::abs(column.distance - single.distance) < 1e-6f &&
            column.collider != single.collider)
          continue;
        // Different colliders get this far only when their distances are 1e-6 or more apart, and
        // that counts as a failure.
        EXPECT_EQ(column.collider, single.collider) << c.what << " at " << x << ", " << z;
        EXPECT_TRUE(test::Near(column.normal, single.normal)) << c.what;
        EXPECT_EQ(column.rigidbody, single.rigidbody) << c.what;
      }
    }
    EXPECT_GT(found, 0) << c.what;
  }
}

TEST_F(ColumnQueriesTest, ColumnCapsulesAnswerAsOneCheckPerColumn) {
  BuildTown();
  const ColumnGrid grid = Grid(0.41f);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> height(-0.5f, 5);
  std::vector<float> bottoms(grid.Count());
  // A column whose bottom is NaN has no capsule to test and must come back as 0; that is each
  // seventeenth entry.
  for (size_t i = 0; i < bottoms.size(); ++i)
    bottoms[i] = i % 17 == 0 ? std::numeric_limits<float>::quiet_NaN() : height(rng);
  std::vector<uint8_t> overlapping;
  for (const float rise : {0.0f, 1.2f}) {
    Physics::CheckCapsuleColumns(grid, bottoms, rise, 0.3f, overlapping, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore);
    ASSERT_EQ(overlapping.size(), grid.Count());
    int blocked = 0;
    for (int z = 0; z < grid.depth; ++z) {
      for (int x = 0; x < grid.width; ++x) {
        const size_t i = grid.Index(x, z);
        if (std::isnan(bottoms[i])) {
          EXPECT_EQ(overlapping[i], 0);
          continue;
        }
        const Vector3 bottom{grid.X(x), bottoms[i], grid.Z(z)};
        // With no rise the capsule shrinks to a sphere, so the single query to compare with is
        // CheckSphere.
        const bool single =
            rise == 0 ? Physics::CheckSphere(bottom, 0.3f, Physics::kAllLayers,
                                             QueryTriggerInteraction::Ignore)
                      : Physics::CheckCapsule(bottom, bottom + Vector3::up() * rise, 0.3f,
                                              Physics::kAllLayers, QueryTriggerInteraction::Ignore);
        EXPECT_EQ(overlapping[i] != 0, single) << "rise " << rise << " at " << x << ", " << z;
        blocked += single ? 1 : 0;
      }
    }
    EXPECT_GT(blocked, 0);
  }
}

TEST_F(ColumnQueriesTest, ColumnCapsulesGrazingBoxesAnswerAsOneCheckPerColumn) {
  // An upright, a turned and a tipped box, with capsules swept past their faces, edges and
  // corners a few millimetres apart, so many sit within a hair of touching.
  test::Box("Upright", {0, 1, 0}, {2, 2, 2});
  test::Box("Turned", {4, 1, 0}, {2, 2, 1})->GetTransform()->SetEulerAngles({0, 33, 0});
  test::Box("Tipped", {-4, 1.5f, 0}, {1.5f, 1, 2})->GetTransform()->SetEulerAngles({25, 10, 40});
  // The grid has 520 by 157 columns, 81640 in all, from x = -6 to about 5.94, which takes in the
  // three boxes.
  ColumnGrid grid;
  grid.x0 = -6;
  grid.z0 = -1.8f;
  grid.step = 0.023f;
  grid.width = 520;
  grid.depth = 157;
  // Below the tops (sides and edges), and the lower cap just over, on and into the upright top.
  const float heights[] = {0.4f, 1.1f, 2.345f, 2.341f, 2.335f, 2.2f};
  std::vector<float> bottoms(grid.Count());
  // Each height holds for 7 entries, and the cycle of 42 divides neither side of the grid, so the
  // heights fall differently from row to row. A cap of radius 0.3 at 2.2 reaches 0.1 into the top
  // at y = 2, and at 2.345 it is 0.045 above it.
  for (size_t i = 0; i < bottoms.size(); ++i)
    bottoms[i] = heights[(i / 7) % std::size(heights)];
  std::vector<uint8_t> overlapping;
  for (const float rise : {0.0f, 1.2f}) {
    Physics::CheckCapsuleColumns(grid, bottoms, rise, 0.3f, overlapping);
    ASSERT_EQ(overlapping.size(), grid.Count());
    int blocked = 0;
    int wrong = 0;
    for (int z = 0; z < grid.depth; ++z) {
      for (int x = 0; x < grid.width; ++x) {
        const size_t i = grid.Index(x, z);
        const Vector3 bottom{grid.X(x), bottoms[i], grid.Z(z)};
        const bool single =
            rise == 0 ? Physics::CheckSphere(bottom, 0.3f)
                      : Physics::CheckCapsule(bottom, bottom + Vector3::up() * rise, 0.3f);
        // Each mismatch is counted, but only the first five are printed, so a broad failure does
        // not bury the log.
        if ((overlapping[i] != 0) != single && ++wrong <= 5)
          ADD_FAILURE() << "rise " << rise << " at " << bottom << ": single " << single;
        blocked += single ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "rise " << rise;
    // Between 1000 and half the columns must be blocked, so both answers turn up often enough to
    // be compared.
    EXPECT_GT(blocked, 1000) << "rise " << rise;
    EXPECT_LT(blocked, static_cast<int>(grid.Count()) / 2) << "rise " << rise;
  }
}

TEST_F(ColumnQueriesTest, BadGridsAnswerNothing) {
  test::Ground();
  std::vector<RaycastHit> hits(3);
  // Both vectors start with stale entries, here ones, so a call that returned without resizing or
  // clearing them would be caught.
  std::vector<uint8_t> overlapping(3, 1);
  ColumnGrid empty;
  Physics::RaycastColumns(empty, kTop, kLength, hits);
  EXPECT_TRUE(hits.empty());
  ColumnGrid nan = Grid();
  // The width and depth are still good, so the result keeps its full size, with a miss in each
  // column.
  nan.x0 = std::numeric_limits<float>::quiet_NaN();
  Physics::RaycastColumns(nan, kTop, kLength, hits);
  ASSERT_EQ(hits.size(), nan.Count());
  for (const RaycastHit& hit : hits)
    EXPECT_EQ(hit.collider, nullptr);
  // Too few bottoms for the grid: nothing is read past their end.
  Physics::CheckCapsuleColumns(Grid(), std::vector<float>(2, 0.0f), 1, 0.3f, overlapping);
  ASSERT_EQ(overlapping.size(), Grid().Count());
  for (const uint8_t o : overlapping)
    EXPECT_EQ(o, 0);
}

}  // namespace
