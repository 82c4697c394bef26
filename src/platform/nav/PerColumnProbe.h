#pragma once

#include "nav/GridProbe.h"

namespace eng {

// Another probe asked one column at a time: its single answers through GridProbe's default
// whole-grid calls, so a scan through a probe's own whole-grid answers can be checked and timed
// against the same world asked node by node.
class PerColumnProbe : public GridProbe {
 public:
  explicit PerColumnProbe(const GridProbe& probe) : probe_(probe) {}

  bool CastDown(const Vector3& origin, float distance, int layerMask,
                GroundHit& hit) const override {
    return probe_.CastDown(origin, distance, layerMask, hit);
  }
  bool Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                int layerMask) const override {
    return probe_.Overlaps(bottom, top, radius, layerMask);
  }

 private:
  const GridProbe& probe_;
};

}  // namespace eng
