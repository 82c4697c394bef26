/*
 * Runs PathSearch on small grids scanned from text drawings and compares cost, ends and chosen
 * target with answers worked by hand or by a plain Dijkstra. The tests scan a world into a
 * GridGraph, add penalties or tags where needed, call Find and read the SearchResult. A found path
 * can then be replayed link by link, so a right cost with a broken node list still fails. Several
 * tests keep one PathSearch across many graphs and queries, so state left over from an earlier
 * search would show up as a wrong later answer.
 */
#include "nav/PathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/nav/ScriptedProbe.h"

namespace {

using Rows = std::vector<std::string>;
using eng::GridGraph;
using eng::PathSearch;
using eng::SearchResult;
using eng::TraversalFilter;
using test::ScriptedProbe;

// The probe is destroyed on return, so the graph has to hold everything a search reads once Scan
// is done.
GridGraph Scanned(const Rows& world) {
  const ScriptedProbe probe(world);
  GridGraph graph;
  graph.Scan(probe.Settings(), probe);
  return graph;
}

// Each step follows a link, and the steps with the penalties add up to the reported cost.
void ExpectWalkable(const GridGraph& graph, const SearchResult& r, const TraversalFilter& filter) {
  uint64_t cost = 0;
  for (size_t i = 1; i < r.nodes.size(); ++i) {
    const int from = r.nodes[i - 1];
    const int to = r.nodes[i];
    // The result lists nodes, not directions, so the direction is recovered by finding the link
    // whose offset leads from one node to the next.
    int direction = -1;
    for (int d = 0; d < GridGraph::kDirections; ++d)
      if (graph.HasLink(from, d) && from + graph.NeighbourOffset(d) == to) direction = d;
    // Without this stop a missing link would leave direction at -1, which the next statement would
    // price as a straight step. The assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(direction, 0) << "no link from " << from << " to " << to;
    // Penalties are charged on the node being entered, so those of the start are never counted and
    // a path of one node costs 0.
    cost += (direction < 4 ? GridGraph::kStraightCost : GridGraph::kDiagonalCost) +
            graph.Penalty(to) + filter.TagPenalty(graph.Tag(to));
  }
  EXPECT_EQ(cost, r.cost);
}

struct OptimumCase {
  const char* name;
  Rows world;
  int fromX, fromZ, toX, toZ;
  int64_t cost;  // -1: no path
};

// The costs follow from 1000 per straight step and 1414 per diagonal, with diagonals barred when
// either corner is blocked. "round a wall" is four steps right, two down and four back, 10000,
// because the wall's end at (3, 1) forbids cutting the turn. "round a step" goes down, across
// twice and up, 4000: a rise of 0.5 exceeds the probe's climb limit of 0.4, so the raised node
// acts as a wall.
TEST(PathSearchTest, FindsTheCheapestPath) {
  const std::vector<OptimumCase> cases = {
      {"open diagonal", Rows(5, "....."), 0, 0, 4, 4, 4 * 1414},
      {"diagonals then straight", Rows(5, "....."), 0, 0, 4, 2, 2 * 1414 + 2 * 1000},
      {"start is the goal", {"..."}, 1, 0, 1, 0, 0},
      {"one corner blocked", {"..", "#."}, 0, 0, 1, 1, 2000},
      {"both corners blocked", {".#", "#."}, 0, 0, 1, 1, -1},
      {"round a wall", {".....", "####.", "....."}, 0, 0, 0, 2, 10000},
      {"round a step", {".5.", "..."}, 0, 0, 2, 0, 4000},
      {"walled in", {".#.", "##.", "..."}, 0, 0, 2, 2, -1},
  };
  PathSearch search;
  for (const OptimumCase& c : cases) {
    const GridGraph graph = Scanned(c.world);
    const int start = graph.NodeIndex(c.fromX, c.fromZ);
    const int goal = graph.NodeIndex(c.toX, c.toZ);
    SearchResult r;
    const bool found = search.Find(graph, start, std::vector<int>{goal}, {}, r);
    // A failed search has to leave the node list empty as well as return false.
    if (c.cost == -1) {
      EXPECT_FALSE(found) << c.name;
      EXPECT_TRUE(r.nodes.empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(r.nodes.front(), start) << c.name;
    EXPECT_EQ(r.nodes.back(), goal) << c.name;
    EXPECT_EQ(r.cost, static_cast<uint64_t>(c.cost)) << c.name;
    ExpectWalkable(graph, r, {});
  }
}

// Plain Dijkstra over the same links and costs: the cost of the cheapest walk, or -1.
int64_t ReferenceCost(const GridGraph& graph, int start, int goal) {
  // All bits set marks a node not reached yet. Tags are not looked at, so the result is comparable
  // only with searches that use a default filter on untagged graphs.
  std::vector<uint64_t> best(static_cast<size_t>(graph.NodeCount()), ~0ull);
  std::vector<bool> done(best.size(), false);
  best[static_cast<size_t>(start)] = 0;
  for (;;) {
    int node = -1;
    // A linear scan picks the cheapest open node. It is quadratic in the node count, which is fine
    // for the 99 nodes used here and leaves no queue to get wrong.
    for (int n = 0; n < graph.NodeCount(); ++n)
      if (!done[n] && best[n] != ~0ull && (node < 0 || best[n] < best[node])) node = n;
    if (node < 0) return -1;
    if (node == goal) return static_cast<int64_t>(best[node]);
    done[node] = true;
    for (int d = 0; d < GridGraph::kDirections; ++d) {
      if (!graph.HasLink(node, d)) continue;
      const int next = node + graph.NeighbourOffset(d);
      const uint64_t g = best[node] +
                         (d < 4 ? GridGraph::kStraightCost : GridGraph::kDiagonalCost) +
                         graph.Penalty(next);
      // Settled nodes need no check: costs are never negative, so g cannot undercut a value that
      // was already the minimum.
      best[next] = std::min(best[next], g);
    }
  }
}

TEST(PathSearchTest, MatchesDijkstraOnRandomWorlds) {
  std::mt19937 random(11);
  PathSearch search;
  for (int world = 0; world < 20; ++world) {
    Rows rows(9, std::string(11, '.'));
    for (std::string& row : rows)
      for (char& c : row)
        c = "..#.3"[random() % 5];
    // Height 0.3 is under the climb limit of 0.4, so only '#' cells remove links; the raised cells
    // change the ground but not the reachable set.
    GridGraph graph = Scanned(rows);
    for (int node = 0; node < graph.NodeCount(); ++node)
      graph.SetPenalty(node, random() % 4 == 0 ? random() % 3000 : 0);
    // A few penalties so large that the search's keys leave its bucket window.
    for (int node = 0; node < graph.NodeCount(); node += 17)
      graph.SetPenalty(node, 5000 + random() % 20000);
    for (int query = 0; query < 10; ++query) {
      const int start = static_cast<int>(random() % graph.NodeCount());
      const int goal = static_cast<int>(random() % graph.NodeCount());
      // The reference does not test whether the start is walkable and would return 0 for a blocked
      // node that is also the goal, while Find refuses such a start. Skipped pairs are not
      // redrawn, so a world may get fewer than ten queries.
      if (!graph.Walkable(start) || !graph.Walkable(goal)) continue;
      SearchResult r;
      const bool found = search.Find(graph, start, std::vector<int>{goal}, {}, r);
      const int64_t expected = ReferenceCost(graph, start, goal);
      ASSERT_EQ(found, expected >= 0) << world << "/" << query;
      if (found) {
        ASSERT_EQ(static_cast<int64_t>(r.cost), expected) << world << "/" << query;
        ExpectWalkable(graph, r, {});
      }
    }
  }
}

struct FilterCase {
  const char* name;
  std::function<void(GridGraph&, TraversalFilter&)> setup;
  int64_t cost;  // -1: no path
  bool throughMiddle;
};

// The direct way is four straight steps, 4000; the cheapest way round the middle is two diagonals
// and two straights, 4828. A penalty of 100 makes the middle 4100, still cheaper, while 5000 makes
// it 9000 and the detour wins. Tags leave the links alone, so diagonals past the tagged node stay
// open and that detour costs 4828 too.
TEST(PathSearchTest, PenaltiesAndTagsChangeThePath) {
  // A corridor three nodes wide, crossed along its middle row.
  const auto middle = [](GridGraph& g) { return g.NodeIndex(2, 1); };
  const std::vector<FilterCase> cases = {
      {"plain", [](GridGraph&, TraversalFilter&) {}, 4000, true},
      {"small penalty is paid",
       [&](GridGraph& g, TraversalFilter&) { g.SetPenalty(middle(g), 100); }, 4100, true},
      {"large penalty is avoided",
       [&](GridGraph& g, TraversalFilter&) { g.SetPenalty(middle(g), 5000); }, 4828, false},
      {"forbidden tag is avoided",
       [&](GridGraph& g, TraversalFilter& f) {
         g.SetTag(middle(g), 3);
         f.traversableTags &= ~(1u << 3);
       },
       4828, false},
      {"tag penalty is avoided",
       [&](GridGraph& g, TraversalFilter& f) {
         g.SetTag(middle(g), 3);
         f.tagPenalties[3] = 5000;
       },
       4828, false},
      {"forbidden column cuts the corridor",
       [](GridGraph& g, TraversalFilter& f) {
         // The links across the column remain, so only the filter applied during the search can
         // make this fail.
         for (int z = 0; z < 3; ++z)
           g.SetTag(g.NodeIndex(2, z), 7);
         f.traversableTags &= ~(1u << 7);
       },
       -1, false},
  };
  PathSearch search;
  for (const FilterCase& c : cases) {
    // Setups change tags and penalties, so every case gets its own graph and filter.
    GridGraph graph = Scanned(Rows(3, "....."));
    TraversalFilter filter;
    c.setup(graph, filter);
    SearchResult r;
    const bool found = search.Find(graph, graph.NodeIndex(0, 1),
                                   std::vector<int>{graph.NodeIndex(4, 1)}, filter, r);
    if (c.cost < 0) {
      EXPECT_FALSE(found) << c.name;
      continue;
    }
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(r.cost, static_cast<uint64_t>(c.cost)) << c.name;
    EXPECT_EQ(std::count(r.nodes.begin(), r.nodes.end(), middle(graph)) == 1, c.throughMiddle)
        << c.name;
    ExpectWalkable(graph, r, filter);
  }
}

TEST(PathSearchTest, StartMustBeUsable) {
  GridGraph graph = Scanned({"#.."});
  PathSearch search;
  SearchResult r;
  // Node 2 is walkable, so the refusals come from the start: blocked, out of range, then carrying
  // a forbidden tag.
  EXPECT_FALSE(search.Find(graph, 0, std::vector<int>{2}, {}, r));
  EXPECT_FALSE(search.Find(graph, -1, std::vector<int>{2}, {}, r));
  graph.SetTag(1, 2);
  TraversalFilter filter;
  filter.traversableTags = ~(1u << 2);
  EXPECT_FALSE(search.Find(graph, 1, std::vector<int>{2}, filter, r));
}

TEST(PathSearchTest, MultiTargetReachesTheCheapestNotTheClosest) {
  // From the top-left corner, the target just below the wall is 2 away in a straight line but
  // 10 by path; the one along the top row is 4 away and 4 by path.
  const GridGraph graph = Scanned({".....", "####.", "....."});
  const int start = graph.NodeIndex(0, 0);
  const int behindWall = graph.NodeIndex(0, 2);
  const int alongTop = graph.NodeIndex(4, 0);
  PathSearch search;
  SearchResult r;
  ASSERT_TRUE(search.Find(graph, start, std::vector<int>{behindWall, alongTop}, {}, r));
  EXPECT_EQ(r.targetIndex, 1);
  EXPECT_EQ(r.nodes.back(), alongTop);
  EXPECT_EQ(r.cost, 4000u);
  // Unusable targets are skipped, and the working memory of the last search does not leak in.
  ASSERT_TRUE(
      search.Find(graph, start, std::vector<int>{-5, graph.NodeIndex(1, 1), behindWall}, {}, r));
  // The index counts positions in the list as passed, skipped entries included: -5 is 0, the wall
  // node is 1, the goal reached is 2.
  EXPECT_EQ(r.targetIndex, 2);
  EXPECT_EQ(r.cost, 10000u);
}

}  // namespace
