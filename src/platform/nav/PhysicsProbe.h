#pragma once

#include "nav/GridProbe.h"

namespace eng {

// The grid probe of the game: asks the physics world, triggers ignored.
class PhysicsProbe : public GridProbe {
 public:
  bool CastDown(const Vector3& origin, float distance, int layerMask,
                GroundHit& hit) const override;
  bool Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                int layerMask) const override;
};

}  // namespace eng
