#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace bench {

// A box as a plain loop over a level keeps it, for the baselines the physics world is raced
// against.
struct PlainBox {
  eng::Vector3 center;
  eng::Quaternion toLocal;  // undoes the box's turn
  eng::Vector3 half;
};

inline constexpr float kMiss = std::numeric_limits<float>::infinity();

// Where a ray along the unit `direction` from `origin` enters the box within `length`, by a slab
// test in the box's own axes; kMiss when it does not. Like the physics world, it lets a ray pass a
// box that holds its origin.
inline float PlainRayBox(const PlainBox& box, const eng::Vector3& origin,
                         const eng::Vector3& direction, float length) {
  const eng::Vector3 o = box.toLocal * (origin - box.center);
  if (std::abs(o.x) <= box.half.x && std::abs(o.y) <= box.half.y && std::abs(o.z) <= box.half.z)
    return kMiss;
  const eng::Vector3 d = box.toLocal * direction;
  float enter = 0;
  float exit = length;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(o[i]) > box.half[i]) return kMiss;
      continue;
    }
    float a = (-box.half[i] - o[i]) / d[i];
    float b = (box.half[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
    if (enter > exit) return kMiss;
  }
  return enter;
}

}  // namespace bench
