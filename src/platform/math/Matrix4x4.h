#pragma once

#include <iosfwd>

#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace eng {

// A 4x4 matrix acting on column vectors (M * v), stored column-major: the fields run down
// column 0 (m00, m10, m20, m30), then column 1, and so on; mRC is row R, column C. The layout
// matches glm::mat4. Default-constructed to zero.
//
// Camera conventions: view space is the camera's local space (x right, y up, +z forward, so a
// camera's view matrix is its world-to-local matrix). Perspective and Ortho map view space to
// clip space with x, y, z in -1..1 after the divide: z = near goes to -1, z = far to +1.
struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
  }

  // Scale first, then rotation, then translation.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& translation);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // fovDegrees is the vertical field of view; aspect is width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane,
                         float farPlane);
  // The view matrix of a camera at eye looking at target: world to that camera's local space.
  // Looking at eye itself keeps the identity orientation.
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target,
                          const Vector3& up = Vector3::up());

  // The general inverse; zero when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;

  // Row and column 0..3.
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  Vector4 GetColumn(int index) const;
  void SetColumn(int index, const Vector4& column);
  Vector4 GetRow(int index) const;
  void SetRow(int index, const Vector4& row);
  // The translation column.
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full transform with the projective divide; no divide when w is 0.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform: rotation, scale and translation, no projection.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(const Vector3& vector) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
  friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
  // True when every element is within tolerance.
  static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f);
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace eng
