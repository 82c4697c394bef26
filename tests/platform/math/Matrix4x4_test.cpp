/*
 * Checks the matrix type against three kinds of reference: GLM's results, algebraic rules such as
 * a matrix times its inverse, and points whose image can be worked out by hand. One table of
 * placements feeds the inverse, GLM and TRS tests, so a row added there widens them together. The
 * strictness varies on purpose: comparisons with GLM are exact, while results that pass through
 * several rounded steps get a tolerance. The tests share no mutable state and can run in any
 * order.
 */
#include "math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Near.h"
#include "math/Glm.h"
#include "math/Mathf.h"

namespace eng {
namespace {

using test::Near;

// The three arguments of Matrix4x4::TRS, with the turn kept as Euler angles in degrees until a
// test converts it.
struct Placement {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// The rows go from the identity, through a plain turn and an uneven scale, to a mirroring scale of
// -1 on x, whose determinant is negative.
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {-80, 170, 5}, {2, 0.5f, 3}},
    {{100, -20, 7}, {10, -90, 0}, {-1, 1, 1}},
};

TEST(Matrix4x4Test, TrsTimesItsInverseIsIdentity) {
  for (const Placement& p : kPlacements) {
    const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
    // Both orders are checked because rounding differs between them, even though an exact inverse
    // works from either side.
    EXPECT_TRUE(Matrix4x4::Approximately(m * m.Inverse(), Matrix4x4::identity(), 1e-5f))
        << m * m.Inverse();
    EXPECT_TRUE(Matrix4x4::Approximately(m.Inverse() * m, Matrix4x4::identity(), 1e-5f));
  }
  // A scale of 0 on one axis makes the determinant 0, so no inverse exists. The answer is then
  // exactly the zero matrix, not infinities or NaN from a division.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::zero());
}

// The engine writes out GLM's rotation formulas for speed; physics and saved placements rely on
// them giving GLM's results to the bit.
TEST(Matrix4x4Test, RotationsComposeAndTurnToTheBitAsGlmDoes) {
  // The last two are not unit length (the fourth is about 1.96 long), so they show which
  // operations normalise their input and which use it raw.
  const Quaternion rotations[] = {
      Quaternion::identity(), Quaternion::Euler(10, 20, 30), Quaternion::Euler(-75, 190, 3),
      Quaternion(0.3f, -0.2f, 0.9f, 1.7f), Quaternion(1e-3f, 2e-3f, -4e-3f, 0.999f)};
  const Vector3 v(0.7f, -1.3f, 2.9f);
  for (const Quaternion& a : rotations) {
    // Rotate normalises its argument, so GLM has to be given the normalised quaternion; the
    // products below take theirs raw on both sides.
    EXPECT_EQ(Matrix4x4::Rotate(a), FromGlm(glm::mat4_cast(ToGlm(a.Normalized()))));
    EXPECT_EQ(a * v, FromGlm(ToGlm(a) * ToGlm(v)));
    for (const Quaternion& b : rotations)
      EXPECT_EQ(a * b, FromGlm(ToGlm(a) * ToGlm(b)));
  }
}

using Cells = std::array<float, 16>;

// Compares bit patterns because == calls 0 and -0 equal and would let a lost sign through. The
// casts need Matrix4x4 to be exactly 16 trivially copyable floats, and the reported cell number
// follows their storage order.
void ExpectSameBits(const Matrix4x4& got, const Matrix4x4& want) {
  const Cells g = std::bit_cast<Cells>(got);
  const Cells w = std::bit_cast<Cells>(want);
  for (size_t i = 0; i < g.size(); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(g[i]), std::bit_cast<uint32_t>(w[i])) << "cell " << i;
}

// Every world matrix is a product and every placement under a parent an inverse; the written-out
// ones must give GLM's bits, signed zeros and cells of a projection included.
TEST(Matrix4x4Test, ProductAndInverseAreGlmsToTheBit) {
  std::vector<Matrix4x4> ms = {Matrix4x4::identity(), Matrix4x4::zero(),
                               Matrix4x4::Perspective(60, 0.5f, 0.1f, 1000)};
  for (const Placement& p : kPlacements)
    ms.push_back(Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale));
  Matrix4x4 negativeZeros = Matrix4x4::identity();
  // With ==, this matrix would still look like the identity in these two cells; only the bit
  // comparison sees how their signs come through.
  negativeZeros.m10 = negativeZeros.m03 = -0.0f;
  // Tiny but not zero, so the bottom row is no longer 0 0 0 1 and a shortcut for affine matrices
  // would give different bits.
  negativeZeros.m31 = 1e-30f;
  ms.push_back(negativeZeros);
  Matrix4x4 skewed = Matrix4x4::Ortho(-3, 5, -1, 2, 0.3f, 70);
  // These two cells are zero in an orthographic matrix; filling them makes the product and inverse
  // work on terms that would otherwise vanish.
  skewed.m30 = 0.25f;
  skewed.m21 = -7.5f;
  ms.push_back(skewed);
  // Each ordered pair is multiplied, a matrix with itself included: nine matrices give 81
  // products.
  for (const Matrix4x4& a : ms) {
    for (const Matrix4x4& b : ms)
      ExpectSameBits(a * b, FromGlm(ToGlm(a) * ToGlm(b)));
    // GLM divides by the determinant without a check, while Inverse returns zero for a singular
    // matrix, so the two can only be compared when it is not 0.
    if (glm::determinant(ToGlm(a)) != 0.0f)
      ExpectSameBits(a.Inverse(), FromGlm(glm::inverse(ToGlm(a))));
  }
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
  for (const Placement& p : kPlacements) {
    const Quaternion r = Quaternion::Euler(p.euler);
    const Matrix4x4 m = Matrix4x4::TRS(p.position, r, p.scale);
    // Cell for cell the product it stands for, an unnormalised turn included.
    EXPECT_TRUE(Matrix4x4::Approximately(
        m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(p.scale), 0));
    // Multiplying all four components by 3 keeps the rotation but not the unit length, so TRS must
    // normalise to give the same matrix again.
    const Quaternion longer{r.x * 3, r.y * 3, r.z * 3, r.w * 3};
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::TRS(p.position, longer, p.scale), m, 1e-6f));
    EXPECT_EQ(m.GetPosition(), p.position);
    EXPECT_EQ(m.GetColumn(3), Vector4(p.position, 1));
    for (const Vector3& v : points) {
      // For the last placement, (1, 0, 0) is mirrored to (-1, 0, 0), turned to (0, 0, -1) and
      // moved to (100, -20, 6).
      const Vector3 expected = p.position + r * Vector3::Scale(p.scale, v);
      EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-4f)) << p.euler << " " << v;
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-4f));
      // A vector is a direction, so the expected value leaves the position out.
      EXPECT_TRUE(Near(m.MultiplyVector(v), r * Vector3::Scale(p.scale, v), 1e-4f));
      EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(expected), v, 1e-4f));
    }
  }
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
  const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(45, 0, 0), {1, 3, 1});
  const Vector3 p(0.5f, 1, -2);
  // The right-hand factor acts on the point first, as a child's placement does under its parent's.
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
}

TEST(Matrix4x4Test, CellsRowsAndColumns) {
  Matrix4x4 m = Matrix4x4::identity();
  // Cells are addressed as (row, column), so the 2 of this column lands in row 1 and GetRow(1)
  // reads 0, 1, 2, 0.
  m.SetColumn(2, {1, 2, 3, 4});
  EXPECT_EQ(m(0, 2), 1);
  EXPECT_EQ(m.m32, 4);
  EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 2, 0));
  m(3, 0) = 9;
  EXPECT_EQ(m.m30, 9);
  // Replaces the top cell of every column, so column 3 becomes 8, 0, 0, 1.
  m.SetRow(0, {5, 6, 7, 8});
  EXPECT_EQ(m.GetColumn(3), Vector4(8, 0, 0, 1));
  EXPECT_EQ(m.Transpose().GetRow(3), m.GetColumn(3));
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoMinusOneToOne) {
  const float fov = 60;
  const float aspect = 2;
  const float nearPlane = 0.5f;
  const float farPlane = 100;
  const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearPlane, farPlane);
  // Half the view's height at depth 1, about 0.577 for 60 degrees. At depth 10 the top edge is
  // therefore at 5.77 and, with an aspect of 2, the side edge at 11.55.
  const float halfHeight = std::tan(fov * 0.5f * Mathf::kDeg2Rad);
  struct Case {
    Vector3 view, clip;
  };
  const Case cases[] = {
      {{0, 0, nearPlane}, {0, 0, -1}},
      {{0, 0, farPlane}, {0, 0, 1}},
      {{halfHeight * aspect * 10, 0, 10}, {1, 0, 0}},
      {{0, halfHeight * 10, 10}, {0, 1, 0}},
      {{-halfHeight * aspect * 10, -halfHeight * 10, 10}, {-1, -1, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 clip = p.MultiplyPoint(c.view);
    EXPECT_NEAR(clip.x, c.clip.x, 1e-5f) << c.view;
    EXPECT_NEAR(clip.y, c.clip.y, 1e-5f) << c.view;
    // A 0 in the table means depth is not checked. Depth is not linear after the divide by w: at
    // 10 it is already about 0.91.
    if (c.clip.z != 0) {
      EXPECT_NEAR(clip.z, c.clip.z, 1e-5f) << c.view;
    }
  }
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoMinusOneToOne) {
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, 1}), {-1, -1, -1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, 11}), {1, 1, 1}));
  // Depth is linear here, unlike in a perspective: 6 lies halfway between 1 and 11 and maps to 0.
  EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 6}), {0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPutsTheTargetStraightAhead) {
  const Vector3 eye(1, 5, -3);
  const Vector3 target(4, 1, 9);
  const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
  // The offset to the target is (3, -4, 12), of length 13, so it must appear at (0, 0, 13): the
  // view looks along positive z.
  EXPECT_TRUE(Near(view.MultiplyPoint(target), {0, 0, Vector3::Distance(eye, target)}, 1e-4f));
  EXPECT_TRUE(Near(view.MultiplyPoint(eye), Vector3::zero(), 1e-4f));
  // The view's right axis stays horizontal in the world.
  EXPECT_NEAR(view.Inverse().MultiplyVector(Vector3::right()).y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
