#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "math/Vector3.h"
#include "nav/Path.h"
#include "nav/TraversalFilter.h"

namespace eng {

class GridGraph;

// The path-search component of a moving actor: one request at a time, answered on a later frame.
//
// A request names a start and one or more targets. When it is served, the start and each target
// snap to a node: the node whose cell holds the point when it is walkable and traversable,
// otherwise the nearest such node within maxSnapDistance. Targets with no node, or whose node
// lies in another area than the start's, drop out; the search then returns the path to the
// remaining target that is cheapest to reach by path cost (not the nearest in a straight line).
// The graph is the one of the active Pathfinder when the request is served.
class Seeker : public Behaviour {
  ENG_OBJECT(Seeker, Behaviour)

 public:
  using Callback = std::function<void(const Path&)>;

  // Which nodes the searches may enter, and the extra cost of tags.
  TraversalFilter filter;
  float maxSnapDistance = 100.0f;

  // Replaces any pending request, whose callback then never runs. The search runs, and `callback`
  // is called once with the path or an error, in this seeker's update of a later frame (the next
  // one the seeker is enabled and active in). The callback may start the next request.
  void StartPath(const Vector3& start, std::vector<Vector3> targets, Callback callback);
  // Drops the pending request without calling back.
  void Cancel();
  // No request is pending.
  bool IsDone() const { return !callback_; }
  // A search from `from` to `to` could succeed: both snap to nodes, as a request's points do,
  // that share an area of the active graph. Connectivity only; no search runs.
  bool IsPathPossible(const Vector3& from, const Vector3& to) const;
  // The answer a request from `start` to `targets` would get if it were served now, smoothed as
  // a served one is (tools and checks that must know where a walk goes).
  Path Answer(const Vector3& start, const std::vector<Vector3>& targets) const;

  void Update() override;

  static void Reflect(TypeBuilder<Seeker>& t) {
    t.Field("maxSnapDistance", &Seeker::maxSnapDistance);
  }

 private:
  Path Search(const Vector3& start, const std::vector<Vector3>& targets) const;
  int Snap(const GridGraph& graph, const Vector3& point) const;

  Vector3 start_;
  std::vector<Vector3> targets_;
  Callback callback_;
  int64_t requestFrame_ = 0;
};

}  // namespace eng
