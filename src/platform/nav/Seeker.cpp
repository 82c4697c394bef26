/*
 * Holds one path request at a time and answers it in the Update of a later frame. StartPath stores
 * the request; Update sends it through Answer, which runs Search and smooths a successful result,
 * then hands the path to the callback. The stored callback doubles as the pending flag, so a
 * request with an empty callback is never served.
 */
#include "nav/Seeker.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "nav/PathSearch.h"
#include "nav/PathSmoother.h"
#include "nav/Pathfinder.h"

namespace eng {

ENG_REGISTER(Seeker)

namespace {

Path Failure(std::string why) {
  Path path;
  path.error = true;
  path.errorLog = std::move(why);
  return path;
}

}  // namespace

void Seeker::StartPath(const Vector3& start, std::vector<Vector3> targets, Callback callback) {
  start_ = start;
  targets_ = std::move(targets);
  callback_ = std::move(callback);
  // With a request made in frame 10, Update returns early in frame 10 and serves it from frame 11
  // on.
  requestFrame_ = Time::FrameCount();
}

void Seeker::Cancel() {
  callback_ = nullptr;
  targets_.clear();
}

void Seeker::Update() {
  // A request made in this frame waits for the next, so the answer never comes back inside the
  // caller's own frame, whatever the update order.
  if (!callback_ || Time::FrameCount() <= requestFrame_) return;
  Path path = Answer(start_, targets_);
  // Taken out first: the callback may start the next request, or destroy this object.
  Callback callback = std::exchange(callback_, nullptr);
  // Clearing after the call would wipe the targets of a request the callback had just started.
  targets_.clear();
  callback(path);
}

int Seeker::Snap(const GridGraph& graph, const Vector3& point) const {
  const int node = graph.NearestNode(point);
  if (node >= 0 && graph.Walkable(node) && filter.CanTraverse(graph.Tag(node))) return node;
  return graph.NearestWalkableNode(point, maxSnapDistance, filter);
}

bool Seeker::IsPathPossible(const Vector3& from, const Vector3& to) const {
  const Pathfinder* pathfinder = Pathfinder::Active();
  if (pathfinder == nullptr) return false;
  const GridGraph& graph = pathfinder->Graph();
  return graph.IsPathPossible(Snap(graph, from), Snap(graph, to));
}

Path Seeker::Answer(const Vector3& start, const std::vector<Vector3>& targets) const {
  Path path = Search(start, targets);
  if (!path.error) {
    // Smoothing replaces only `vectorPath`; `nodes` stays as searched, so the two can differ in
    // length and must not be paired by index.
    const PathSmoother* smoother = GetComponent<PathSmoother>();
    if (smoother != nullptr && smoother->Enabled())
      path.vectorPath = smoother->Smooth(path.vectorPath);
  }
  return path;
}

Path Seeker::Search(const Vector3& from, const std::vector<Vector3>& targets) const {
  Pathfinder* pathfinder = Pathfinder::Active();
  if (pathfinder == nullptr) return Failure("no active path-finding graph");
  const GridGraph& graph = pathfinder->Graph();
  const int start = Snap(graph, from);
  if (start < 0) return Failure("no walkable node near the start");

  std::vector<int> nodes;
  std::vector<int> requested;  // index of each kept node's target in the request
  for (size_t i = 0; i < targets.size(); ++i) {
    const int node = Snap(graph, targets[i]);
    // A target that found no node drops out here too, by its negative index.
    if (!graph.IsPathPossible(start, node)) continue;
    nodes.push_back(node);
    requested.push_back(static_cast<int>(i));
  }
  if (nodes.empty()) return Failure("no target reachable from the start");

  SearchResult found;
  if (!pathfinder->Search().Find(graph, start, nodes, filter, found))
    return Failure("no path to any target");
  Path path;
  path.nodes = std::move(found.nodes);
  path.cost = found.cost;
  // The search counts only the kept targets. If target 1 of 0, 1, 2 dropped out, `requested` is
  // {0, 2}, and a found index of 1 becomes 2, the caller's own numbering.
  path.targetIndex = requested[static_cast<size_t>(found.targetIndex)];
  path.vectorPath.reserve(path.nodes.size());
  // The points are node positions; the exact start and target of the request are not added.
  for (const int node : path.nodes)
    path.vectorPath.push_back(graph.Position(node));
  return path;
}

}  // namespace eng
