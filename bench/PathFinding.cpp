// A* on grids with 20 % of the nodes blocked, random queries between nodes that a path joins:
// our search against a textbook A* (std::priority_queue, costs and parents in hash maps, fresh
// per query) and a competent one (flat arrays sized to the graph and a binary heap, all kept
// between queries) over the same graph, links, costs and heuristic. Then partial updates of a 4 x 4
// node area on a 200 x 200 grid, as a prop that moves or breaks asks for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nav/GridGraph.h"
#include "nav/GridProbe.h"
#include "nav/PathSearch.h"

namespace {

constexpr float kNodeSize = 0.25f;
constexpr int kQueries = 512;

using Clock = std::chrono::steady_clock;

// Flat ground with blocked cells, answered in constant time so the graph's own work is measured.
class Cells : public eng::GridProbe {
 public:
  // A share of the cells blocked at random.
  Cells(int side, double share, uint32_t seed) : side_(side), blocked_(side * side, 0) {
    std::mt19937 random(seed);
    std::bernoulli_distribution block(share);
    for (auto& b : blocked_)
      b = block(random) ? 1 : 0;
  }

  void Set(int x, int z, bool blocked) { blocked_[z * side_ + x] = blocked ? 1 : 0; }
  void Toggle(int x, int z) { blocked_[z * side_ + x] ^= 1; }

  eng::GridGraphSettings Settings() const {
    eng::GridGraphSettings s;
    s.width = s.depth = side_;
    s.nodeSize = kNodeSize;
    s.center = {side_ * kNodeSize * 0.5f, 0.0f, side_ * kNodeSize * 0.5f};
    s.scanHeight = 10.0f;
    s.obstacleMask = 1;
    s.characterDiameter = kNodeSize * 0.4f;
    return s;
  }

  bool CastDown(const eng::Vector3& origin, float, int, eng::GroundHit& hit) const override {
    hit.point = {origin.x, 0.0f, origin.z};
    hit.normal = eng::Vector3::up();
    return true;
  }
  bool Overlaps(const eng::Vector3& bottom, const eng::Vector3&, float, int) const override {
    const int x = static_cast<int>(bottom.x / kNodeSize);
    const int z = static_cast<int>(bottom.z / kNodeSize);
    return x >= 0 && z >= 0 && x < side_ && z < side_ && blocked_[z * side_ + x] != 0;
  }

 private:
  int side_;
  std::vector<uint8_t> blocked_;
};

struct World {
  Cells probe;
  eng::GridGraph graph;
  std::vector<std::pair<int, int>> queries;

  World(int side, uint32_t seed) : probe(side, 0.2, seed) {
    graph.Scan(probe.Settings(), probe);
    std::mt19937 random(seed + 1);
    std::uniform_int_distribution<int> node(0, graph.NodeCount() - 1);
    while (queries.size() < kQueries) {
      const int a = node(random);
      const int b = node(random);
      if (graph.IsPathPossible(a, b)) queries.emplace_back(a, b);
    }
  }
};

const World& WorldOf(int side) {
  static const World small(40, 1);
  static const World large(200, 2);
  return side == 40 ? small : large;
}

uint32_t Octile(const eng::GridGraph& g, int a, int b) {
  const auto dx = static_cast<uint32_t>(std::abs(g.NodeX(a) - g.NodeX(b)));
  const auto dz = static_cast<uint32_t>(std::abs(g.NodeZ(a) - g.NodeZ(b)));
  return eng::GridGraph::kStraightCost * std::max(dx, dz) +
         (eng::GridGraph::kDiagonalCost - eng::GridGraph::kStraightCost) * std::min(dx, dz);
}

// Calls visit(neighbour, cost of the step onto it) for each link out of `node`, as both baseline
// searches walk them.
template <class Visit>
void ForEachStep(const eng::GridGraph& g, int node, Visit visit) {
  for (int d = 0; d < eng::GridGraph::kDirections; ++d) {
    if (!g.HasLink(node, d)) continue;
    const int next = node + g.NeighbourOffset(d);
    visit(next, (d < 4 ? eng::GridGraph::kStraightCost : eng::GridGraph::kDiagonalCost) +
                    g.Penalty(next));
  }
}

// The A* of the textbooks: a priority queue of (f, node), and hash maps for the best cost so far
// and the parent of each node seen; an entry whose node has since been reached more cheaply is
// skipped when it comes out.
uint64_t TextbookAStar(const eng::GridGraph& g, int start, int goal, std::vector<int>& path) {
  using Entry = std::pair<uint64_t, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::unordered_map<int, uint64_t> cost;
  std::unordered_map<int, int> parent;
  cost[start] = 0;
  open.emplace(Octile(g, start, goal), start);
  while (!open.empty()) {
    const auto [f, node] = open.top();
    open.pop();
    if (node == goal) break;
    const uint64_t here = cost[node];
    if (f - Octile(g, node, goal) > here) continue;
    ForEachStep(g, node, [&, node = node](int next, uint64_t step) {
      const uint64_t through = here + step;
      const auto it = cost.find(next);
      if (it == cost.end() || through < it->second) {
        cost[next] = through;
        parent[next] = node;
        open.emplace(through + Octile(g, next, goal), next);
      }
    });
  }
  path.clear();
  if (cost.find(goal) == cost.end()) return 0;
  for (int node = goal; node != start; node = parent[node])
    path.push_back(node);
  path.push_back(start);
  return cost[goal];
}

// A* as an engineer writes it for a fixed graph: costs, parents and a query stamp per node in flat
// arrays sized once to the graph, so a query clears nothing; the open list a binary heap on a
// vector kept between queries, ties in f going to the node nearer the goal (a grid has many).
// Stale heap entries are skipped as in the textbook search.
class CompetentAStar {
 public:
  explicit CompetentAStar(const eng::GridGraph& g)
      : cost_(static_cast<size_t>(g.NodeCount())),
        parent_(static_cast<size_t>(g.NodeCount())),
        stamp_(static_cast<size_t>(g.NodeCount()), 0) {}

  uint64_t Find(const eng::GridGraph& g, int start, int goal, std::vector<int>& path) {
    ++query_;
    heap_.clear();
    Reach(start, 0, start);
    Push(0, Octile(g, start, goal), start);
    bool found = false;
    while (!heap_.empty()) {
      std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
      const auto [f, h, node] = heap_.back();
      heap_.pop_back();
      if (node == goal) {
        found = true;
        break;
      }
      const uint64_t here = cost_[static_cast<size_t>(node)];
      if (f - h > here) continue;
      ForEachStep(g, node, [&, node = node](int next, uint64_t step) {
        const uint64_t through = here + step;
        const auto n = static_cast<size_t>(next);
        if (stamp_[n] != query_ || through < cost_[n]) {
          Reach(next, through, node);
          Push(through, Octile(g, next, goal), next);
        }
      });
    }
    path.clear();
    if (!found) return 0;
    for (int node = goal; node != start; node = parent_[static_cast<size_t>(node)])
      path.push_back(node);
    path.push_back(start);
    return cost_[static_cast<size_t>(goal)];
  }

 private:
  using Entry = std::tuple<uint64_t, uint32_t, int>;  // f, h, node

  void Reach(int node, uint64_t cost, int parent) {
    const auto n = static_cast<size_t>(node);
    stamp_[n] = query_;
    cost_[n] = cost;
    parent_[n] = parent;
  }
  void Push(uint64_t cost, uint32_t h, int node) {
    heap_.emplace_back(cost + h, h, node);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
  }

  std::vector<uint64_t> cost_;
  std::vector<int> parent_;
  std::vector<uint32_t> stamp_;
  uint32_t query_ = 0;
  std::vector<Entry> heap_;
};

// Each round runs the same query through the three searches, one right after the other, so a
// busy machine slows them alike. Reported time: ours per query; counters: each, and our speed-up
// over each.
void BM_AStar(benchmark::State& state) {
  const World& world = WorldOf(static_cast<int>(state.range(0)));
  eng::PathSearch search;
  eng::SearchResult result;
  CompetentAStar competent(world.graph);
  std::vector<int> path;
  double ours = 0;
  double textbook = 0;
  double flat = 0;
  size_t i = 0;
  for (auto _ : state) {
    const auto [a, b] = world.queries[i++ % world.queries.size()];
    const int targets[1] = {b};
    const auto start = Clock::now();
    const bool found = search.Find(world.graph, a, targets, {}, result);
    const auto afterOurs = Clock::now();
    const uint64_t textbookCost = TextbookAStar(world.graph, a, b, path);
    const auto afterTextbook = Clock::now();
    const uint64_t competentCost = competent.Find(world.graph, a, b, path);
    const auto end = Clock::now();
    // All must find paths of the same cost, or the race means nothing.
    if (!found || result.cost != textbookCost || result.cost != competentCost) {
      state.SkipWithError("the searches disagree on a path's cost");
      return;
    }
    const double oursSeconds = std::chrono::duration<double>(afterOurs - start).count();
    ours += oursSeconds;
    textbook += std::chrono::duration<double>(afterTextbook - afterOurs).count();
    flat += std::chrono::duration<double>(end - afterTextbook).count();
    state.SetIterationTime(oursSeconds);
  }
  const double queries = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / queries * 1e6;
  state.counters["textbook_us"] = textbook / queries * 1e6;
  state.counters["competent_us"] = flat / queries * 1e6;
  state.counters["speedup_textbook"] = textbook / ours;
  state.counters["speedup_competent"] = flat / ours;
}

// Blocks a 4 x 4 patch somewhere on a 200 x 200 grid and updates the graph over it, then clears
// it and updates again (a car that stops and drives off), and reports both updates. Each update
// re-scans 16 nodes, relinks 36 and brings the areas up to date. The world is either the A*
// grid's scatter of single blocked nodes, whose many small pockets often split off or join
// (areas re-flooded beyond the patch's surroundings), or city blocks with streets, where they
// settle around the patch.
void BM_PartialUpdate4x4(benchmark::State& state) {
  const bool streets = state.range(0) == 1;
  Cells probe(200, 0.2, 3);
  if (streets) {
    for (int z = 0; z < 200; ++z)
      for (int x = 0; x < 200; ++x)
        probe.Set(x, z, x % 20 < 12 && z % 20 < 12);
  }
  eng::GridGraph graph;
  graph.Scan(probe.Settings(), probe);
  std::mt19937 random(4);
  std::uniform_int_distribution<int> corner(0, 196);
  for (auto _ : state) {
    int x0 = corner(random);
    int z0 = corner(random);
    // In the streets, a patch on the road only.
    while (streets && (x0 % 20 < 12 || x0 % 20 > 16) && (z0 % 20 < 12 || z0 % 20 > 16)) {
      x0 = corner(random);
      z0 = corner(random);
    }
    // Just inside the patch's outer node centres, so exactly its 16 nodes are re-scanned.
    eng::Bounds bounds;
    bounds.SetMinMax({(x0 + 0.45f) * kNodeSize, -1.0f, (z0 + 0.45f) * kNodeSize},
                     {(x0 + 3.55f) * kNodeSize, 1.0f, (z0 + 3.55f) * kNodeSize});
    double seconds = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int z = z0; z < z0 + 4; ++z)
        for (int x = x0; x < x0 + 4; ++x)
          probe.Toggle(x, z);
      const auto start = Clock::now();
      graph.Update(bounds, probe);
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    benchmark::DoNotOptimize(graph.Area(0));
    state.SetIterationTime(seconds / 2);
  }
}

BENCHMARK(BM_AStar)->Arg(40)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialUpdate4x4)
    ->ArgName("streets")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
