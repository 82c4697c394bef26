/*
 * Checks an axis-aligned box stored as a centre and half sizes, and the ray that is tested against
 * it. Most tests use the box from -1 to 1 on each axis, so expected values can be worked out by
 * hand. Edges count as inside throughout: corners, touching boxes and grazing rays all hit.
 */
#include "math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Near.h"

namespace eng {
namespace {

using test::Near;

// The box from (-1, -1, -1) to (1, 1, 1).
const Bounds kUnit({0, 0, 0}, {2, 2, 2});

TEST(BoundsTest, SizeMinMaxAndSetMinMax) {
  const Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
  Bounds c;
  c.SetMinMax({-2, 0, 1}, {2, 4, 3});
  EXPECT_EQ(c.center, Vector3(0, 2, 2));
  EXPECT_EQ(c.extents, Vector3(2, 2, 1));
}

TEST(BoundsTest, EncapsulateAndExpandGrowTheBox) {
  // A box of zero size is still a point that belongs to the result, which is why the maximum y and
  // minimum z stay 0.
  Bounds b({0, 0, 0}, Vector3::zero());
  b.Encapsulate(Vector3(1, -2, 3));
  b.Encapsulate(Vector3(-1, 0, 0));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, 0));
  EXPECT_EQ(b.Max(), Vector3(1, 0, 3));
  b.Encapsulate(Vector3(0, -1, 1));  // already inside: no change
  EXPECT_EQ(b.Min(), Vector3(-1, -2, 0));
  EXPECT_EQ(b.Max(), Vector3(1, 0, 3));

  // This box spans (4, -1, -1) to (6, 1, 1), so it moves only the minimum z and the maximum x and
  // y.
  b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -1));
  EXPECT_EQ(b.Max(), Vector3(6, 1, 3));

  Bounds e = kUnit;
  // The amount is added to the whole size, so each face moves out by 1.
  e.Expand(2);
  EXPECT_EQ(e.Size(), Vector3(4, 4, 4));
  EXPECT_EQ(e.center, Vector3::zero());
}

TEST(BoundsTest, ContainsIntersectsAndClosestPoint) {
  EXPECT_TRUE(kUnit.Contains({1, 1, 1}));  // faces and corners are inside
  EXPECT_TRUE(kUnit.Contains({0, 0.5f, -1}));
  EXPECT_FALSE(kUnit.Contains({0, 1.01f, 0}));

  EXPECT_TRUE(kUnit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  EXPECT_TRUE(kUnit.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
  EXPECT_FALSE(kUnit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(kUnit.Intersects(Bounds({0, 0, -3}, {2, 2, 2})));

  struct Case {
    Vector3 point, closest;
    float sqrDistance;
  };
  // The point is clamped on each axis: (3, 4, -1) becomes (1, 1, -1), and 2 * 2 + 3 * 3 = 13.
  const Case cases[] = {
      {{0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, 0},  // inside: itself
      {{3, 0, 0}, {1, 0, 0}, 4},
      {{3, 4, -1}, {1, 1, -1}, 13},
      {{-2, -2, -2}, {-1, -1, -1}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kUnit.ClosestPoint(c.point), c.closest) << c.point;
    EXPECT_FLOAT_EQ(kUnit.SqrDistance(c.point), c.sqrDistance) << c.point;
  }
}

TEST(BoundsTest, IntersectRay) {
  struct Case {
    Ray ray;
    std::optional<float> distance;
  };
  // A ray hits when its spans inside the three slabs overlap. In the last case x is inside from 2
  // to 4 steps of (1, 0, 3) but z only from 2/3 to 4/3, so it misses.
  const Case cases[] = {
      {Ray({-5, 0, 0}, Vector3::right()), 4.0f},
      {Ray({0, 0, -10}, {0, 0, 2}), 9.0f},                // direction is normalised
      {Ray({0, 0, 0}, Vector3::up()), 0.0f},              // origin inside
      {Ray({-5, 0, 0}, Vector3::left()), std::nullopt},   // pointing away
      {Ray({-5, 3, 0}, Vector3::right()), std::nullopt},  // parallel, outside the y slab
      {Ray({-5, 1, 0}, Vector3::right()), 4.0f},          // grazing a face
      {Ray({-3, -3, -3}, {1, 1, 1}), std::sqrt(12.0f)},   // through the corner
      {Ray({-3, 0, -3}, {1, 0, 3}), std::nullopt},        // passes beside
  };
  for (const Case& c : cases) {
    // A value no hit can give, so a miss that wrote to it would be noticed.
    float distance = -1;
    const bool hit = kUnit.IntersectRay(c.ray, &distance);
    EXPECT_EQ(hit, c.distance.has_value()) << c.ray;
    if (c.distance) {
      EXPECT_NEAR(distance, *c.distance, 1e-5f) << c.ray;
    } else {
      EXPECT_EQ(distance, -1) << c.ray;
    }
    // The distance pointer may be left out without changing the answer.
    EXPECT_EQ(kUnit.IntersectRay(c.ray), hit);
  }
}

TEST(RayTest, NormalisesItsDirection) {
  const Ray ray({1, 1, 1}, {0, 0, 5});
  EXPECT_EQ(ray.direction, Vector3::forward());
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 1, 3));
}

}  // namespace
}  // namespace eng
