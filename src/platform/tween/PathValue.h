#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "math/Vector3.h"
#include "tween/CatmullRomPath.h"
#include "tween/TweenValue.h"

namespace eng {

// A position moved along a Catmull-Rom curve from where it is at the start through waypoints,
// at an even speed along the curve. Point 0 is the start, point k the k-th waypoint. With
// relative the waypoints are offsets from the start. Incremental loops move the whole curve on
// by the change from the start to the last waypoint.
class PathValue final : public TweenValue {
 public:
  PathValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
            std::vector<Vector3> waypoints, int samplesPerSegment);

  void Begin(bool relative) override;
  void Apply(float progress, int cycles) override;
  int PointCount() const override;
  float PointProgress(int index) const override;

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  std::vector<Vector3> waypoints_;
  int samplesPerSegment_;
  std::optional<CatmullRomPath> path_;
};

}  // namespace eng
