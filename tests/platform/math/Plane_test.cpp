/*
 * Checks plane construction, signed distances and ray hits, mostly against one horizontal floor
 * whose answers can be read off the y coordinate.
 */
#include "math/Plane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Near.h"

namespace eng {
namespace {

using test::Near;

// The floor y = 2, facing up.
const Plane kFloor(Vector3::up(), Vector3(5, 2, -3));

TEST(PlaneTest, ConstructionDistanceAndSide) {
  // The distance is minus the dot of normal and point, so a floor at height 2 stores -2.
  EXPECT_EQ(kFloor.distance, -2);
  EXPECT_FLOAT_EQ(kFloor.GetDistanceToPoint({0, 5, 0}), 3);
  EXPECT_FLOAT_EQ(kFloor.GetDistanceToPoint({0, 0, 0}), -2);
  EXPECT_TRUE(kFloor.GetSide({0, 3, 0}));
  EXPECT_FALSE(kFloor.GetSide({0, 1, 0}));
  EXPECT_EQ(kFloor.ClosestPointOnPlane({1, 7, 4}), Vector3(1, 2, 4));

  const Plane scaled(Vector3(0, 4, 0), Vector3(0, 2, 0));
  EXPECT_EQ(scaled.normal, Vector3::up());

  // Seen from above, forward then right is clockwise: the normal faces up.
  const Plane fromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
  EXPECT_TRUE(Near(fromPoints.normal, Vector3::up()));
  EXPECT_FLOAT_EQ(fromPoints.distance, -2);
}

TEST(PlaneTest, Raycast) {
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  };
  const Case cases[] = {
      {Ray({0, 10, 0}, Vector3::down()), true, 8},
      {Ray({0, -1, 0}, Vector3::up()), true, 3},  // from below
      {Ray({0, 4, 0}, {1, -1, 0}), true, std::sqrt(8.0f)},
      {Ray({0, 10, 0}, Vector3::up()), false, -8},    // plane is behind
      {Ray({0, 10, 0}, Vector3::right()), false, 0},  // parallel
  };
  for (const Case& c : cases) {
    // A value no case expects, so a Raycast that leaves it unwritten fails. Misses write it too:
    // -8 for a plane behind, 0 for a parallel ray. The slanted ray falls 2 while moving 2
    // sideways, hence the square root of 8.
    float enter = 123;
    EXPECT_EQ(kFloor.Raycast(c.ray, enter), c.hit) << c.ray;
    EXPECT_NEAR(enter, c.enter, 1e-5f) << c.ray;
    if (c.hit) {
      EXPECT_NEAR(c.ray.GetPoint(enter).y, 2.0f, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace eng
