#pragma once

#include <vector>

#include "nav/GridProbe.h"
#include "physics/Physics.h"

namespace eng {

// The grid probe of the game: asks the physics world, triggers ignored. Whole grids go through the
// physics world's column queries, which test each collider only against the columns under it.
class PhysicsProbe : public GridProbe {
 public:
  bool CastDown(const Vector3& origin, float distance, int layerMask,
                GroundHit& hit) const override;
  bool Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                int layerMask) const override;
  void CastDownColumns(const ColumnGrid& columns, float top, float distance, int layerMask,
                       std::vector<GroundHit>& hits, std::vector<uint8_t>& found) const override;
  void OverlapColumns(const ColumnGrid& columns, const std::vector<float>& bottoms, float rise,
                      float radius, int layerMask, std::vector<uint8_t>& blocked) const override;

 private:
  // Reused between scans.
  mutable std::vector<RaycastHit> rays_;
};

}  // namespace eng
