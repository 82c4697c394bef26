/*
 * Copies vectors and quaternions to and from GLM component by component, while matrices are
 * reinterpreted whole, which relies on both types storing their cells in the same order.
 */
#pragma once

#include <bit>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "math/Matrix4x4.h"
#include "math/Quaternion.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "math/Vector4.h"

namespace eng {

// Conversions to and from GLM, for code that wants GLM's algorithms on our types.
inline glm::vec2 ToGlm(const Vector2& v) {
  return {v.x, v.y};
}
inline glm::vec3 ToGlm(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec4 ToGlm(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
// glm::quat takes w first.
inline glm::quat ToGlm(const Quaternion& q) {
  return {q.w, q.x, q.y, q.z};
}
// GLM stores columns one after another, so the cells of Matrix4x4 must stay declared column by
// column; reordering them would still compile but scramble the result.
inline glm::mat4 ToGlm(const Matrix4x4& m) {
  return std::bit_cast<glm::mat4>(m);
}

inline Vector2 FromGlm(const glm::vec2& v) {
  return {v.x, v.y};
}
inline Vector3 FromGlm(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vector4 FromGlm(const glm::vec4& v) {
  return {v.x, v.y, v.z, v.w};
}
inline Quaternion FromGlm(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Matrix4x4 FromGlm(const glm::mat4& m) {
  return std::bit_cast<Matrix4x4>(m);
}

// Checks the size only, not the order of the cells.
static_assert(sizeof(Matrix4x4) == sizeof(glm::mat4), "Matrix4x4 must match glm::mat4's layout");

}  // namespace eng
