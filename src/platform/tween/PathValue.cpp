/*
 * Drives a position along a CatmullRomPath. The curve can only be built in Begin, when the start
 * position is known, and Apply dereferences it, so Begin must come first.
 */
#include "tween/PathValue.h"

#include <utility>

namespace eng {

PathValue::PathValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     std::vector<Vector3> waypoints, int samplesPerSegment)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      samplesPerSegment_(samplesPerSegment) {}

void PathValue::Begin(bool relative) {
  const Vector3 start = getter_();
  std::vector<Vector3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  for (const Vector3& w : waypoints_)
    points.push_back(relative ? start + w : w);
  path_.emplace(std::move(points), samplesPerSegment_);
}

void PathValue::Apply(float progress, int cycles) {
  Vector3 p = path_->At(progress);
  if (cycles != 0) {
    // Each cycle adds the whole change: a path from x = 0 to x = 10 is shifted by 20 when cycles
    // is 2.
    const Vector3 change = path_->At(1.0f) - path_->At(0.0f);
    p += change * static_cast<float>(cycles);
  }
  setter_(p);
}

int PathValue::PointCount() const {
  return static_cast<int>(waypoints_.size()) + 1;
}

float PathValue::PointProgress(int index) const {
  // Before Begin there is no path to ask, so the answer is 0.
  return path_ ? path_->PointFraction(index) : 0.0f;
}

}  // namespace eng
