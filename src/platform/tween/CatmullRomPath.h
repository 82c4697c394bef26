#pragma once

#include <vector>

#include "math/Vector3.h"

namespace eng {

// A smooth curve through every point in order (uniform Catmull-Rom; the ends continue straight),
// walked by arc length: the same fraction of the way is the same distance along the curve,
// measured on `samplesPerSegment` straight pieces between each pair of points.
class CatmullRomPath {
 public:
  // With no points the path is the origin; with one, that point. samplesPerSegment below 1
  // counts as 1.
  CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment);

  // The point `fraction` (clamped to 0..1) of the way along.
  Vector3 At(float fraction) const;
  // The fraction of the way at which point `index` lies: 0 for the first, 1 for the last; 0 for
  // every point of a path of length 0. Out-of-range indices are clamped.
  float PointFraction(int index) const;
  int PointCount() const { return static_cast<int>(points_.size()); }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

 private:
  Vector3 OnSegment(int segment, float t) const;

  std::vector<Vector3> points_;
  int samples_;
  // Length of the curve from the start to each sample; samples_ per segment plus the start.
  std::vector<float> lengths_;
};

}  // namespace eng
