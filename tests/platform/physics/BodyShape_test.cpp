/*
 * Checks that the box BodyShape computes for a placed body equals, bit for bit, the one Bullet's
 * compound shape computes. Each entry of a table of shapes becomes a fixture, whose set-up builds
 * the children, moves them into the principal frame of their combined mass and then applies the
 * margin. Both tests pass placements to one helper, which asks the same object for its box by both
 * routes and compares the raw floats. One test uses chosen placements with awkward zeros and large
 * coordinates, the other a seeded random run.
 */
#include "physics/BodyShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

namespace {

using eng::BodyShape;

// Comparing bits is stricter than comparing values: 0 and -0 are equal as floats but differ here.
// The copy needs btScalar to be four bytes, Bullet's single precision.
std::uint32_t ShapeBits(btScalar value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// All four places: Bullet's boxes carry a zero in the fourth.
void ExpectShapeBits(const btVector3& ours, const btVector3& bullets, const char* what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ShapeBits(ours.m_floats[i]), ShapeBits(bullets.m_floats[i]))
        << what << " [" << i << "]";
}

btTransform Frame(const btQuaternion& turn, const btVector3& at) {
  return btTransform(turn, at);
}

struct ChildCase {
  // A factory, not a shape, so each test owns fresh children and the table stays constant.
  std::function<std::unique_ptr<btCollisionShape>()> make;
  btTransform frame;  // in the body's transform space
};

struct ShapeCase {
  // Also the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<ChildCase> children;
  btScalar margin = 0;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ShapeCase& c, std::ostream* out) {
  *out << c.name;
}

std::unique_ptr<btCollisionShape> MakeBox(btScalar x, btScalar y, btScalar z) {
  return std::make_unique<btBoxShape>(btVector3(x, y, z));
}

// Both turns must stay above kShapes, which copies them during start-up: within a file such
// objects are initialised from top to bottom.
const btQuaternion kTilted(btVector3(0.3f, 1, -0.2f).normalized(), 0.7f);
const btQuaternion kQuarter(btVector3(0, 0, 1), SIMD_HALF_PI);

// The limbs of a person (a capsule, a box, a sphere each), turned, scaled and off their
// transform's origin, and bodies of several children, whose centre of mass lies between them.
const ShapeCase kShapes[] = {
    {"BoxAtOrigin", {{[] { return MakeBox(0.2f, 0.3f, 0.1f); }, btTransform::getIdentity()}}},
    {"CapsuleAlongY",
     {{[] { return std::make_unique<btCapsuleShape>(0.08f, 0.3f); }, btTransform::getIdentity()}}},
    {"SphereOffCentre",
     {{[] { return std::make_unique<btSphereShape>(0.12f); },
       Frame(btQuaternion::getIdentity(), btVector3(0.05f, -0.3f, 0.01f))}}},
    {"TurnedBoxOffCentre",
     {{[] { return MakeBox(0.15f, 0.4f, 0.07f); },
       Frame(kTilted, btVector3(0.1f, 0.25f, -0.05f))}}},
    {"CapsuleAlongXQuarterTurned",
     {{[] { return std::make_unique<btCapsuleShapeX>(0.05f, 0.22f); },
       Frame(kQuarter, btVector3(0, 0.18f, 0))}}},
    {"CapsuleAlongZTilted",
     {{[] { return std::make_unique<btCapsuleShapeZ>(0.1f, 0.5f); },
       Frame(kTilted, btVector3(-0.2f, 0, 0.3f))}}},
    {"ScaledBox",
     {{[] {
         auto box = MakeBox(0.5f, 0.5f, 0.5f);
         // The half extents become 0.2, 0.85 and 0.125.
         box->setLocalScaling(btVector3(0.4f, 1.7f, 0.25f));
         return box;
       },
       Frame(kTilted, btVector3(0.02f, 0.4f, 0))}}},
    {"ScaledSphere",
     {{[] {
         auto sphere = std::make_unique<btSphereShape>(0.3f);
         sphere->setLocalScaling(btVector3(1.5f, 1.5f, 1.5f));
         return sphere;
       },
       Frame(btQuaternion::getIdentity(), btVector3(0, 1.1f, 0))}}},
    {"TwoChildren",
     {{[] { return MakeBox(0.2f, 0.1f, 0.3f); }, Frame(kTilted, btVector3(0, 0.5f, 0))},
      {[] { return std::make_unique<btCapsuleShape>(0.1f, 0.4f); },
       Frame(kQuarter, btVector3(0.3f, -0.2f, 0.1f))}}},
    {"ThreeChildrenWithMargin",
     {{[] { return std::make_unique<btSphereShape>(0.2f); },
       Frame(btQuaternion::getIdentity(), btVector3(0, 1.6f, 0))},
      {[] { return MakeBox(0.25f, 0.4f, 0.15f); }, Frame(kTilted, btVector3(0, 1.1f, 0))},
      {[] { return std::make_unique<btCapsuleShapeZ>(0.06f, 0.3f); },
       Frame(kQuarter, btVector3(-0.3f, 1.2f, 0.05f))}},
     0.04f},
    {"NoChildren", {}},
    {"NoChildrenWithMargin", {}, 0.02f},
};

class BodyShapeTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // The body as the world builds it: the children about their centre of mass.
  void SetUp() override {
    const ShapeCase& c = GetParam();
    std::vector<btScalar> masses;
    for (const ChildCase& child : c.children) {
      shapes_.push_back(child.make());
      shape_.addChildShape(child.frame, shapes_.back().get());
      // Masses run 1, 2, 3, so the centre leans towards later children. For TwoChildren it is ((0,
      // 0.5, 0) + 2 * (0.3, -0.2, 0.1)) / 3, about (0.2, 0.033, 0.067).
      masses.push_back(1 + static_cast<btScalar>(masses.size()));
    }
    // With no children the total mass is zero and there is no centre to divide out.
    if (!c.children.empty()) {
      btTransform principal;
      btVector3 inertia;
      shape_.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      const btTransform toPrincipal = principal.inverse();
      for (size_t i = 0; i < c.children.size(); ++i)
        shape_.updateChildTransform(static_cast<int>(i), toPrincipal * c.children[i].frame, false);
      // The updates above pass false to skip this work per child; Bullet's getAabb reads the local
      // box, so it must be refreshed once after the last move.
      shape_.recalculateLocalAabb();
    }
    // Sets the compound's own margin and leaves the children's alone. Without children, Bullet's
    // box is just the placement's origin widened by it.
    shape_.setMargin(c.margin);
  }

  void ExpectBullets(const btTransform& placement) {
    // Different fillers for the two sides, so a coordinate that one of them leaves unwritten shows
    // up as a mismatch.
    btVector3 lo(7, 7, 7);
    btVector3 hi(7, 7, 7);
    btVector3 bulletsLo(9, 9, 9);
    btVector3 bulletsHi(9, 9, 9);
    shape_.Box(placement, lo, hi);
    // The qualified name calls Bullet's code directly, whatever BodyShape overrides.
    shape_.btCompoundShape::getAabb(placement, bulletsLo, bulletsHi);
    ExpectShapeBits(lo, bulletsLo, "lo");
    ExpectShapeBits(hi, bulletsHi, "hi");
  }

  // Owns the children, to which shape_ keeps only raw pointers. Declared first, it is destroyed
  // after shape_.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  BodyShape shape_;
};

TEST_P(BodyShapeTest, BoxIsBulletsBitForBitAtChosenPlacements) {
  // Near 3e4 neighbouring floats are about 0.002 apart, so a different order of additions is
  // likely to show in the bits.
  const btVector3 far(1234.5f, -87.25f, 3e4f);
  const btTransform placements[] = {
      btTransform::getIdentity(),
      Frame(btQuaternion::getIdentity(), btVector3(0.5f, 1.25f, -3)),
      Frame(btQuaternion::getIdentity(), far),
      // Quarter and half turns leave zeros of both signs in the basis.
      Frame(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(2, 0, 1)),
      Frame(btQuaternion(btVector3(1, 0, 0), SIMD_PI), btVector3(-1, 0.3f, 0)),
      Frame(btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI), far),
      Frame(kTilted, btVector3(0.1f, 0.9f, 0.2f)),
      Frame(kTilted.inverse() * kQuarter, -far),
  };
  for (const btTransform& placement : placements) {
    SCOPED_TRACE(placement.getOrigin().x());
    ExpectBullets(placement);
  }
}

TEST_P(BodyShapeTest, BoxIsBulletsBitForBitAtAnyPlacement) {
  std::mt19937 random(20240611u);
  std::uniform_real_distribution<btScalar> unit(-1, 1);
  std::uniform_real_distribution<btScalar> reach(-60, 60);
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    btQuaternion turn(unit(random), unit(random), unit(random), unit(random));
    // A quaternion shorter than 0.001 has no dependable direction to normalise, so that round is
    // skipped.
    if (turn.length2() < 1e-6f) continue;
    turn.normalize();
    // Some placements hold an unnormalised turn, as a drifting integration leaves them.
    btTransform placement(turn, btVector3(reach(random), reach(random), reach(random)));
    // Every fifth basis is scaled by a factor between 0.999 and 1.001.
    if (i % 5 == 0) placement.setBasis(placement.getBasis() * (1 + unit(random) * 1e-3f));
    ExpectBullets(placement);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BodyShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
