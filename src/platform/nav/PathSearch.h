#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "nav/GridGraph.h"
#include "nav/OpenQueue.h"
#include "nav/TraversalFilter.h"

namespace eng {

// What a search found: the nodes from start to the reached target, the cost of that walk (steps,
// node penalties and tag penalties of every node entered), and which target it reached.
struct SearchResult {
  std::vector<int> nodes;
  uint64_t cost = 0;
  int targetIndex = -1;  // index into the targets given to Find
};

// A* over a grid graph with an octile heuristic and integer costs. The working memory is kept
// between searches and stamped with a generation per search, so nothing is cleared or allocated
// per search once it has grown to the graph; keep one per graph (searches are not reentrant).
class PathSearch {
 public:
  // The cheapest walk from `start` to whichever of `targets` is cheapest to reach, entering only
  // walkable nodes that `filter` can traverse (the start itself included). A target equal to the
  // start is reached at cost 0. False, with `result` cleared, when no target can be reached or the
  // start is not a usable node; invalid target indices are skipped.
  bool Find(const GridGraph& graph, int start, std::span<const int> targets,
            const TraversalFilter& filter, SearchResult& result);

 private:
  struct NodeState {
    uint64_t g;
    int32_t parent;
    uint32_t stamp;  // 2 * generation while open, 2 * generation + 1 once expanded
  };

  uint32_t Heuristic(int x, int z) const;
  void NextGeneration(size_t nodeCount);

  std::vector<NodeState> states_;
  std::vector<uint32_t> targetMarks_;  // the generation in which the node is a target
  OpenQueue open_;
  std::vector<int> targetX_;
  std::vector<int> targetZ_;
  uint32_t generation_ = 0;
};

}  // namespace eng
