/*
 * Finds the cheapest walk to one of several targets in a single A* run. Find marks the usable
 * targets, queues the start, then expands nodes by cost so far plus Heuristic until a marked node
 * is popped, and follows the parents back. Stamps tell whether a node's stored state belongs to
 * the current search, so NextGeneration must run before states or marks are used.
 */
#include "nav/PathSearch.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace eng {

static_assert(GridGraph::kMaxSide * GridGraph::kMaxSide <= (1 << OpenQueue::kNodeBits));
// A step without penalties raises the key by at most 1414 of cost plus 1414 of heuristic; 2828 is
// below 4096, so it lands in the bucket ring.
static_assert(2 * GridGraph::kDiagonalCost < OpenQueue::kWindow);
// Keys stay below 2^44, as the heap of the open list needs: at most 2^20 steps, each of at most a
// diagonal and two penalties (each at most 2^22), plus a heuristic below 2^21.

uint32_t PathSearch::Heuristic(int x, int z) const {
  uint32_t best = ~0u;
  for (size_t i = 0; i < targetX_.size(); ++i) {
    const auto dx = static_cast<uint32_t>(std::abs(x - targetX_[i]));
    const auto dz = static_cast<uint32_t>(std::abs(z - targetZ_[i]));
    // With dx = 5 and dz = 2 this is 1000 * 5 + 414 * 2 = 5828, the price of two diagonal and
    // three straight steps.
    const uint32_t h = GridGraph::kStraightCost * std::max(dx, dz) +
                       (GridGraph::kDiagonalCost - GridGraph::kStraightCost) * std::min(dx, dz);
    best = std::min(best, h);
  }
  return best;
}

void PathSearch::NextGeneration(size_t nodeCount) {
  if (states_.size() < nodeCount) {
    states_.resize(nodeCount, NodeState{0, -1, 0});
    targetMarks_.resize(nodeCount, 0);
  }
  // Stamps use 2 * generation + 1, so generations stop short of 2^31; then they start over once.
  if (++generation_ >= (1u << 31)) {
    // Old stamps could equal those of restarted generations; 0 matches none, as generations begin
    // at 1.
    for (NodeState& s : states_)
      s.stamp = 0;
    std::fill(targetMarks_.begin(), targetMarks_.end(), 0u);
    generation_ = 1;
  }
}

bool PathSearch::Find(const GridGraph& graph, int start, std::span<const int> targets,
                      const TraversalFilter& filter, SearchResult& result) {
  result.nodes.clear();
  result.cost = 0;
  result.targetIndex = -1;
  const int count = graph.NodeCount();
  const auto usable = [&](int node) {
    return node >= 0 && node < count && graph.Walkable(node) && filter.CanTraverse(graph.Tag(node));
  };
  if (!usable(start)) return false;
  NextGeneration(static_cast<size_t>(count));
  const uint32_t generation = generation_;
  // Generation 3 uses 6 and 7, so a 4 or 5 left by generation 2 reads as unvisited.
  const uint32_t open = 2 * generation;
  const uint32_t closed = open + 1;
  targetX_.clear();
  targetZ_.clear();
  for (const int target : targets) {
    if (!usable(target)) continue;
    targetMarks_[target] = generation;
    targetX_.push_back(graph.NodeX(target));
    targetZ_.push_back(graph.NodeZ(target));
  }
  if (targetX_.empty()) return false;
  int offsets[GridGraph::kDirections];
  for (int d = 0; d < GridGraph::kDirections; ++d)
    offsets[d] = graph.NeighbourOffset(d);

  states_[start] = NodeState{0, -1, open};
  const uint32_t startH = Heuristic(graph.NodeX(start), graph.NodeZ(start));
  open_.Reset(startH);
  open_.Push(startH, start);
  int reached = -1;
  while (!open_.Empty()) {
    uint64_t f = 0;
    int node = 0;
    open_.Pop(f, node);
    NodeState& here = states_[node];
    // Reached more cheaply through a later entry, which came out first.
    if (here.stamp == closed) continue;
    here.stamp = closed;
    // Tested on popping, not on pushing, because a cheaper way to the target may still be queued.
    if (targetMarks_[node] == generation) {
      reached = node;
      break;
    }
    const uint64_t g = here.g;
    const int x = graph.NodeX(node);
    const int z = graph.NodeZ(node);
    for (uint32_t links = graph.Links(node); links != 0; links &= links - 1) {
      const int d = std::countr_zero(links);
      const int next = node + offsets[d];
      NodeState& state = states_[next];
      if (state.stamp == closed) continue;
      const uint8_t tag = graph.Tag(next);
      if (!filter.CanTraverse(tag)) continue;
      const uint64_t nextG = g + (d < 4 ? GridGraph::kStraightCost : GridGraph::kDiagonalCost) +
                             graph.Penalty(next) + filter.TagPenalty(tag);
      // A cheaper route overwrites the state and pushes a second entry; the older one is skipped
      // once the node is closed.
      if (state.stamp == open && state.g <= nextG) continue;
      state = NodeState{nextG, node, open};
      open_.Push(nextG + Heuristic(x + GridGraph::kDx[d], z + GridGraph::kDz[d]), next);
    }
  }
  if (reached < 0) return false;

  // The start's parent of -1 ends the walk.
  for (int node = reached; node >= 0; node = states_[node].parent)
    result.nodes.push_back(node);
  std::reverse(result.nodes.begin(), result.nodes.end());
  result.cost = states_[reached].g;
  // A target listed twice reports its first index.
  result.targetIndex =
      static_cast<int>(std::find(targets.begin(), targets.end(), reached) - targets.begin());
  return true;
}

}  // namespace eng
