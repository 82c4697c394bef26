#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "nav/GridGraph.h"

namespace test {

// The first link of `graph` that breaks the linking rule, read node by node: a straight link
// joins walkable neighbours within the climb, a diagonal also needs the straight links of both
// corners it cuts, from both of its ends. Empty when every link keeps it.
inline std::string LinkFault(const eng::GridGraph& graph) {
  using eng::GridGraph;
  const float climb = graph.Settings().maxClimb;
  const auto step = [&](int node, int d) {
    return graph.NodeIndex(graph.NodeX(node) + GridGraph::kDx[d],
                           graph.NodeZ(node) + GridGraph::kDz[d]);
  };
  const auto near = [&](int a, int b) {
    return std::abs(graph.Position(a).y - graph.Position(b).y) <= climb;
  };
  // The straight rule of every node and direction first; the diagonal one reads it.
  std::vector<uint8_t> straight(static_cast<size_t>(graph.NodeCount()) * 4);
  for (int node = 0; node < graph.NodeCount(); ++node)
    for (int d = 0; d < 4; ++d) {
      const int other = step(node, d);
      straight[static_cast<size_t>(node) * 4 + d] =
          other >= 0 && graph.Walkable(node) && graph.Walkable(other) && near(node, other);
    }
  const auto linked = [&](int node, int d) {
    return node >= 0 && straight[static_cast<size_t>(node) * 4 + static_cast<size_t>(d)] != 0;
  };
  for (int node = 0; node < graph.NodeCount(); ++node) {
    for (int d = 0; d < 4; ++d) {
      // Corners a and b, the far node beyond both.
      const int next = (d + 1) % 4;
      const int a = step(node, d);
      const int b = step(node, next);
      const bool rule[2] = {linked(node, d), linked(node, d) && linked(node, next) &&
                                                 linked(a, next) && linked(b, d) &&
                                                 near(node, step(node, 4 + d))};
      for (const int direction : {d, 4 + d}) {
        const bool expected = rule[direction == d ? 0 : 1];
        if (graph.HasLink(node, direction) != expected)
          return "node " + std::to_string(node) + " direction " + std::to_string(direction) +
                 (expected ? " lacks its link" : " has a link the rule does not give");
      }
    }
  }
  return "";
}

// The first node whose area differs from what a flood over the links hands out from each first
// unflooded walkable node in index order, ids counting from 1 (as a full scan numbers them), 0
// for an unwalkable node. Empty when every area is so.
inline std::string AreaFault(const eng::GridGraph& graph) {
  std::vector<uint32_t> flooded(static_cast<size_t>(graph.NodeCount()), 0);
  uint32_t next = 1;
  std::vector<int> open;
  for (int seed = 0; seed < graph.NodeCount(); ++seed) {
    if (!graph.Walkable(seed) || flooded[static_cast<size_t>(seed)] != 0) continue;
    flooded[static_cast<size_t>(seed)] = next;
    open.assign(1, seed);
    while (!open.empty()) {
      const int node = open.back();
      open.pop_back();
      for (int d = 0; d < eng::GridGraph::kDirections; ++d) {
        if (!graph.HasLink(node, d)) continue;
        const int other = node + graph.NeighbourOffset(d);
        if (flooded[static_cast<size_t>(other)] != 0) continue;
        flooded[static_cast<size_t>(other)] = next;
        open.push_back(other);
      }
    }
    ++next;
  }
  for (int node = 0; node < graph.NodeCount(); ++node)
    if (graph.Area(node) != flooded[static_cast<size_t>(node)])
      return "node " + std::to_string(node) + " is in area " + std::to_string(graph.Area(node)) +
             ", the flood gives " + std::to_string(flooded[static_cast<size_t>(node)]);
  return "";
}

}  // namespace test
