/*
 * Cuts long segments into equal pieces, then repeatedly pulls each inner point towards the
 * midpoint of its neighbours, while the first and last points stay fixed.
 */
#include "nav/PathSmoother.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER(PathSmoother)

std::vector<Vector3> PathSmoother::Smooth(const std::vector<Vector3>& path) const {
  if (path.size() < 2) return path;
  std::vector<Vector3> points;
  points.reserve(path.size());
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vector3 a = path[i];
    const Vector3 b = path[i + 1];
    int pieces = 1;
    if (maxSegmentLength > 0.0f) {
      const float cut = std::ceil(Vector3::Distance(a, b) / maxSegmentLength);
      // Also catches NaN and infinity from bad points, which stay one piece.
      if (cut > 1.0f) pieces = static_cast<int>(std::min(cut, float{kMaxPiecesPerSegment}));
    }
    // Stops short of b, which the next segment or the final push adds. A length of 5 with a
    // maximum of 2 gives 3 pieces, at 0, 1/3 and 2/3.
    for (int k = 0; k < pieces; ++k)
      points.push_back(Vector3::LerpUnclamped(a, b, static_cast<float>(k) / pieces));
  }
  points.push_back(path.back());
  if (points.size() < 3) return points;

  const float t = std::clamp(strength, 0.0f, 1.0f);
  std::vector<Vector3> before(points.size());
  for (int pass = 0; pass < iterations; ++pass) {
    // Reading from a copy keeps the result independent of the order in which points are visited.
    before = points;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      const Vector3 mid = (before[i - 1] + before[i + 1]) * 0.5f;
      points[i] = Vector3::LerpUnclamped(before[i], mid, t);
    }
  }
  return points;
}

}  // namespace eng
