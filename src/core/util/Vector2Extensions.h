#pragma once

#include "math/Vector2.h"
#include "math/Vector2Int.h"

// Copies of a 2D vector with one component replaced, and small measures.
class Vector2Extensions {
 public:
  static constexpr eng::Vector2 SetX(const eng::Vector2& v, float x) { return {x, v.y}; }
  static constexpr eng::Vector2 SetY(const eng::Vector2& v, float y) { return {v.x, y}; }

  // |dx| + |dy|.
  static int ManhattanDistance(const eng::Vector2Int& a, const eng::Vector2Int& b);
  // a.x b.y - a.y b.x.
  static constexpr float Cross(const eng::Vector2& a, const eng::Vector2& b) {
    return a.x * b.y - a.y * b.x;
  }
  static constexpr float SqrDistance(const eng::Vector2& a, const eng::Vector2& b) {
    return (a - b).SqrMagnitude();
  }
  // The vector's angle in degrees, atan2(y, x) shifted into 0..360.
  static float Rotation(const eng::Vector2& v);
};
