#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "math/Vector3.h"

namespace eng {

// Rounds the corners of a grid path. A seeker applies the enabled smoother on its own object to
// every path it finds, before the callback.
class PathSmoother : public Behaviour {
  ENG_OBJECT(PathSmoother, Behaviour)

 public:
  // Share of the way each inner point moves to the midpoint of its neighbours per pass (0..1).
  float strength = 0.5f;
  int iterations = 2;
  // Segments longer than this are cut into equal pieces first; 0 or less cuts nothing.
  float maxSegmentLength = 2.0f;

  // The path cut into segments of at most maxSegmentLength, then `iterations` passes in which
  // every inner point moves towards the midpoint of its neighbours (as they stood before the
  // pass) by `strength`. The first and last points never move. A path of fewer than three points
  // after cutting comes back as cut. Each segment is cut into at most kMaxPiecesPerSegment pieces.
  std::vector<Vector3> Smooth(const std::vector<Vector3>& path) const;

  static constexpr int kMaxPiecesPerSegment = 1024;

  static void Reflect(TypeBuilder<PathSmoother>& t) {
    t.Field("strength", &PathSmoother::strength)
        .Field("iterations", &PathSmoother::iterations)
        .Field("maxSegmentLength", &PathSmoother::maxSegmentLength);
  }
};

}  // namespace eng
