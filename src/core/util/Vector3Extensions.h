#pragma once

#include "math/Vector3.h"
#include "math/Vector3Int.h"

namespace eng {
class BoxCollider;
}

// Copies of a 3D vector with one component replaced, and component-wise arithmetic.
class Vector3Extensions {
 public:
  static constexpr eng::Vector3 SetX(const eng::Vector3& v, float x) { return {x, v.y, v.z}; }
  static constexpr eng::Vector3 SetY(const eng::Vector3& v, float y) { return {v.x, y, v.z}; }
  static constexpr eng::Vector3 SetZ(const eng::Vector3& v, float z) { return {v.x, v.y, z}; }

  // A uniform random point inside the box, in world space.
  static eng::Vector3 GetRandomPointInCollider(const eng::BoxCollider& box);
  // x * y * z.
  static constexpr int Area(const eng::Vector3Int& v) { return v.x * v.y * v.z; }
  static constexpr eng::Vector3 Divide(const eng::Vector3& a, const eng::Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
  }
  static constexpr eng::Vector3 Multiply(const eng::Vector3& a, const eng::Vector3& b) {
    return eng::Vector3::Scale(a, b);
  }
};
