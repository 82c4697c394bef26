#include "math/Matrix4x4.h"

#include <xmmintrin.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <ostream>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "math/Glm.h"
#include "math/Mathf.h"

namespace eng {

namespace {

// Column-major, the order the fields are declared in.
constexpr float Matrix4x4::*kCells[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

float Matrix4x4::*Cell(int row, int column) {
  assert(row >= 0 && row < 4 && column >= 0 && column < 4);
  return kCells[column * 4 + row];
}

// Column `c` of a matrix as four lanes, read from its bytes (the columns lie one after another).
__m128 ColumnOf(const Matrix4x4& m, size_t c) {
  __m128 column;
  std::memcpy(&column, reinterpret_cast<const char*>(&m) + c * sizeof(column), sizeof(column));
  return column;
}

Matrix4x4 FromColumns(const __m128 (&columns)[4]) {
  Matrix4x4 m;
  static_assert(sizeof(m) == sizeof(columns));
  std::memcpy(&m, columns, sizeof(m));
  return m;
}

// Lanes (a[i], a[i], b[i], b[i]).
template <int i>
__m128 Pairs(__m128 a, __m128 b) {
  return _mm_shuffle_ps(a, b, _MM_SHUFFLE(i, i, i, i));
}

// GLM's factors of rows r1 and r2 (one of its Fac vectors), each product and difference in its
// order.
template <int r1, int r2>
__m128 Factors(__m128 c1, __m128 c2, __m128 c3) {
  const __m128 p = Pairs<r1>(c2, c1);
  const __m128 s = Pairs<r2>(c2, c1);
  const __m128 q = Pairs<r2>(c3, c2);
  const __m128 r = Pairs<r1>(c3, c2);
  return _mm_sub_ps(_mm_mul_ps(p, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 0, 0))),
                    _mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 0, 0, 0)), s));
}

// Lanes (c1[r], c0[r], c0[r], c0[r]).
template <int r>
__m128 Spread(__m128 c0, __m128 c1) {
  const __m128 t = Pairs<r>(c1, c0);
  return _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 2, 0));
}

// GLM's mat4_cast of the normalised rotation, term for term (the same bits), built in place: every
// recomputed transform needs one.
Matrix4x4 RotationOf(const Quaternion& rotation) {
  const Quaternion q = rotation.Normalized();
  const float qxx = q.x * q.x;
  const float qyy = q.y * q.y;
  const float qzz = q.z * q.z;
  const float qxz = q.x * q.z;
  const float qxy = q.x * q.y;
  const float qyz = q.y * q.z;
  const float qwx = q.w * q.x;
  const float qwy = q.w * q.y;
  const float qwz = q.w * q.z;
  Matrix4x4 m = Matrix4x4::identity();
  m.m00 = 1.0f - 2.0f * (qyy + qzz);
  m.m10 = 2.0f * (qxy + qwz);
  m.m20 = 2.0f * (qxz - qwy);
  m.m01 = 2.0f * (qxy - qwz);
  m.m11 = 1.0f - 2.0f * (qxx + qzz);
  m.m21 = 2.0f * (qyz + qwx);
  m.m02 = 2.0f * (qxz + qwy);
  m.m12 = 2.0f * (qyz - qwx);
  m.m22 = 1.0f - 2.0f * (qxx + qyy);
  return m;
}

}  // namespace

// The product of the three matrices, written into the cells: the rotation's columns scaled, the
// translation beside them. Every moved transform pays for it, and two full products cost ten
// times as much.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
  Matrix4x4 m = RotationOf(rotation);
  m.m00 *= scale.x;
  m.m10 *= scale.x;
  m.m20 *= scale.x;
  m.m01 *= scale.y;
  m.m11 *= scale.y;
  m.m21 *= scale.y;
  m.m02 *= scale.z;
  m.m12 *= scale.z;
  m.m22 *= scale.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& translation) {
  return FromGlm(glm::translate(glm::mat4(1.0f), ToGlm(translation)));
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
  return RotationOf(rotation);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  return FromGlm(glm::scale(glm::mat4(1.0f), ToGlm(scale)));
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  return FromGlm(glm::perspectiveLH_NO(fovDegrees * Mathf::kDeg2Rad, aspect, nearPlane, farPlane));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
  return FromGlm(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one()).Inverse();
}

Matrix4x4 Matrix4x4::Inverse() const {
  if (glm::determinant(ToGlm(*this)) == 0.0f) return zero();
  // GLM's inverse, four lanes at a time, every sum and product in its order (the same bits):
  // each placement under a moving parent takes the parent's inverse.
  const __m128 c0 = ColumnOf(*this, 0);
  const __m128 c1 = ColumnOf(*this, 1);
  const __m128 c2 = ColumnOf(*this, 2);
  const __m128 c3 = ColumnOf(*this, 3);
  const __m128 fac0 = Factors<2, 3>(c1, c2, c3);
  const __m128 fac1 = Factors<1, 3>(c1, c2, c3);
  const __m128 fac2 = Factors<1, 2>(c1, c2, c3);
  const __m128 fac3 = Factors<0, 3>(c1, c2, c3);
  const __m128 fac4 = Factors<0, 2>(c1, c2, c3);
  const __m128 fac5 = Factors<0, 1>(c1, c2, c3);
  const __m128 vec0 = Spread<0>(c0, c1);
  const __m128 vec1 = Spread<1>(c0, c1);
  const __m128 vec2 = Spread<2>(c0, c1);
  const __m128 vec3 = Spread<3>(c0, c1);
  const auto column = [](__m128 a, __m128 fa, __m128 b, __m128 fb, __m128 c, __m128 fc) {
    return _mm_add_ps(_mm_sub_ps(_mm_mul_ps(a, fa), _mm_mul_ps(b, fb)), _mm_mul_ps(c, fc));
  };
  const __m128 signA = _mm_setr_ps(1, -1, 1, -1);
  const __m128 signB = _mm_setr_ps(-1, 1, -1, 1);
  __m128 inverse[4] = {_mm_mul_ps(column(vec1, fac0, vec2, fac1, vec3, fac2), signA),
                       _mm_mul_ps(column(vec0, fac0, vec2, fac3, vec3, fac4), signB),
                       _mm_mul_ps(column(vec0, fac1, vec1, fac3, vec3, fac5), signA),
                       _mm_mul_ps(column(vec0, fac2, vec1, fac4, vec2, fac5), signB)};
  const __m128 row0 =
      _mm_shuffle_ps(_mm_shuffle_ps(inverse[0], inverse[1], 0),
                     _mm_shuffle_ps(inverse[2], inverse[3], 0), _MM_SHUFFLE(2, 0, 2, 0));
  float dot[4];
  _mm_storeu_ps(dot, _mm_mul_ps(c0, row0));
  const __m128 scale = _mm_set1_ps(1.0f / ((dot[0] + dot[1]) + (dot[2] + dot[3])));
  for (__m128& c : inverse)
    c = _mm_mul_ps(c, scale);
  return FromColumns(inverse);
}

Matrix4x4 Matrix4x4::Transpose() const {
  return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::Determinant() const {
  return glm::determinant(ToGlm(*this));
}

float Matrix4x4::operator()(int row, int column) const {
  return this->*Cell(row, column);
}

float& Matrix4x4::operator()(int row, int column) {
  return this->*Cell(row, column);
}

Vector4 Matrix4x4::GetColumn(int index) const {
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  for (int row = 0; row < 4; ++row)
    (*this)(row, index) = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  for (int column = 0; column < 4; ++column)
    (*this)(index, column) = row[column];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
  const Vector4 v = *this * Vector4(point, 1.0f);
  return v.w != 0.0f ? v.Xyz() / v.w : v.Xyz();
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
          m10 * point.x + m11 * point.y + m12 * point.z + m13,
          m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
  return {m00 * vector.x + m01 * vector.y + m02 * vector.z,
          m10 * vector.x + m11 * vector.y + m12 * vector.z,
          m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // GLM's product, a column of four lanes at a time: the same products summed in the same order
  // give the same bits in fewer instructions, and every recomputed child pays for one.
  const __m128 a0 = ColumnOf(a, 0);
  const __m128 a1 = ColumnOf(a, 1);
  const __m128 a2 = ColumnOf(a, 2);
  const __m128 a3 = ColumnOf(a, 3);
  const auto column = [&](size_t c) {
    const __m128 v = ColumnOf(b, c);
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_shuffle_ps(v, v, 0x00)),
                                            _mm_mul_ps(a1, _mm_shuffle_ps(v, v, 0x55))),
                                 _mm_mul_ps(a2, _mm_shuffle_ps(v, v, 0xaa))),
                      _mm_mul_ps(a3, _mm_shuffle_ps(v, v, 0xff)));
  };
  return FromColumns({column(0), column(1), column(2), column(3)});
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return FromGlm(ToGlm(m) * ToGlm(v));
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (const auto cell : kCells) {
    if (std::fabs(a.*cell - b.*cell) > tolerance) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  for (int row = 0; row < 4; ++row) {
    os << (row == 0 ? "[" : " ") << m(row, 0) << ", " << m(row, 1) << ", " << m(row, 2) << ", "
       << m(row, 3) << (row == 3 ? "]" : "\n");
  }
  return os;
}

}  // namespace eng
