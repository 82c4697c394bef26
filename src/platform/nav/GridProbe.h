#pragma once

#include <cstdint>
#include <vector>

#include "math/ColumnGrid.h"
#include "math/Vector3.h"

namespace eng {

// Where a downward ray met the ground.
struct GroundHit {
  Vector3 point;
  Vector3 normal = Vector3::up();
};

// What a grid scan asks of the world. The physics world answers in the game; tests answer from a
// scripted height field, so the graph logic runs without colliders.
class GridProbe {
 public:
  virtual ~GridProbe() = default;

  // The first ground hit of a ray going straight down from `origin` for `distance`, against
  // colliders on `layerMask` (triggers ignored). False when nothing is hit.
  virtual bool CastDown(const Vector3& origin, float distance, int layerMask,
                        GroundHit& hit) const = 0;

  // True when a capsule from `bottom` to `top` (sphere centres) of `radius` touches a collider on
  // `layerMask` (triggers ignored). bottom == top checks a sphere.
  virtual bool Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                        int layerMask) const = 0;

  // CastDown from height `top` at every column of `columns`: found[i] and hits[i] at
  // columns.Index(x, z). One call per column by default; a probe that answers a whole grid faster
  // overrides it with the same answers.
  virtual void CastDownColumns(const ColumnGrid& columns, float top, float distance, int layerMask,
                               std::vector<GroundHit>& hits, std::vector<uint8_t>& found) const;

  // Overlaps for an upright capsule at every column whose bottoms[i] is finite (the lower sphere
  // centre's height; the upper one `rise` above it): blocked[i], false where the bottom is not
  // finite. One call per column by default, overridden like CastDownColumns.
  virtual void OverlapColumns(const ColumnGrid& columns, const std::vector<float>& bottoms,
                              float rise, float radius, int layerMask,
                              std::vector<uint8_t>& blocked) const;
};

}  // namespace eng
