#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/Vector3.h"

namespace eng {

// A seeker's answer. On success `vectorPath` holds the world waypoints from the start node to the
// reached target's node (smoothed when the seeker's object has an enabled PathSmoother), `nodes`
// the graph nodes walked, `targetIndex` which requested target was reached and `cost` the
// search cost. On failure `error` is set, `errorLog` says why and the lists are empty.
struct Path {
  bool error = false;
  std::string errorLog;
  std::vector<Vector3> vectorPath;
  std::vector<int> nodes;
  int targetIndex = -1;
  uint64_t cost = 0;
};

}  // namespace eng
