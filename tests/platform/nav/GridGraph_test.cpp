#include "nav/GridGraph.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/nav/GraphRules.h"
#include "platform/nav/ScriptedProbe.h"

namespace {

using Rows = std::vector<std::string>;
using eng::GridGraph;
using eng::GridGraphSettings;
using eng::Vector3;
using test::ScriptedProbe;

GridGraph Scanned(const ScriptedProbe& probe,
                  const std::function<void(GridGraphSettings&)>& tweak = nullptr) {
  GridGraphSettings settings = probe.Settings();
  if (tweak) tweak(settings);
  GridGraph graph;
  graph.Scan(settings, probe);
  return graph;
}

struct ScanCase {
  const char* name;
  Rows world;
  std::function<void(GridGraphSettings&)> tweak;
  Rows walkable;
};

TEST(GridGraphTest, ScanJudgesEachNode) {
  const std::vector<ScanCase> cases = {
      {"obstacle", {"...", ".#.", "..."}, nullptr, {"...", ".x.", "..."}},
      {"obstacle check off", {".#."}, [](auto& s) { s.obstacleMask = 0; }, {"..."}},
      {"no ground", {". ."}, nullptr, {".x."}},
      {"too steep", {"./."}, nullptr, {".x."}},
      {"slope check off", {"./."}, [](auto& s) { s.maxSlope = 90; }, {"..."}},
      {"diameter reaches the neighbours",
       {".....", ".....", "..#..", ".....", "....."},
       [](auto& s) { s.characterDiameter = 2.2f; },
       {".....", ".xxx.", ".xxx.", ".xxx.", "....."}},
      {"raised ground is walkable", {".9."}, nullptr, {"..."}},
  };
  for (const ScanCase& c : cases) {
    const ScriptedProbe probe(c.world);
    EXPECT_EQ(test::WalkableMap(Scanned(probe, c.tweak)), c.walkable) << c.name;
  }
}

TEST(GridGraphTest, NodesSitOnTheGround) {
  const ScriptedProbe probe({".5", "  "});
  const GridGraph graph = Scanned(probe);
  EXPECT_TRUE(Vector3::Approximately(graph.Position(1), {1.5f, 0.5f, 0.5f}));
  // No ground: the node stays at the grid's height, unwalkable.
  EXPECT_TRUE(Vector3::Approximately(graph.Position(2), {0.5f, 0.0f, 1.5f}));
}

struct LinkCase {
  const char* name;
  Rows world;
  int from;       // node index
  int direction;  // GridGraph direction
  bool linked;
  bool connected;  // through any chain of links
};

TEST(GridGraphTest, LinksNeedClimbAndBothCorners) {
  // Direction 1 is +x, 5 is +x +z.
  const std::vector<LinkCase> cases = {
      {"climbable step", {".3"}, 0, 1, true, true},
      {"step too high", {".5"}, 0, 1, false, false},
      {"open corner", {"..", ".."}, 0, 5, true, true},
      {"one corner blocked", {"..", "#."}, 0, 5, false, true},
      {"both corners blocked", {".#", "#."}, 0, 5, false, false},
      {"corner too high", {".5", "5."}, 0, 5, false, false},
      {"edge of the grid", {".."}, 1, 1, false, false},
  };
  for (const LinkCase& c : cases) {
    const ScriptedProbe probe(c.world);
    const GridGraph graph = Scanned(probe);
    EXPECT_EQ(graph.HasLink(c.from, c.direction), c.linked) << c.name;
    const int to = c.from + graph.NeighbourOffset(c.direction);
    EXPECT_EQ(graph.IsPathPossible(c.from, to), c.connected) << c.name;
  }
}

// Every link and area of jumbles of steps, holes, slopes and obstacles, against the rules read
// node by node, on grids of every shape a band of rows can meet: one node, one row, one column,
// two by two, and larger.
TEST(GridGraphTest, EveryLinkAndAreaFollowsTheRule) {
  struct Shape {
    int width;
    int depth;
  };
  std::mt19937 random(11);
  const std::string kinds = "....12345#/ ";
  for (const Shape shape : {Shape{19, 23}, Shape{1, 1}, Shape{9, 1}, Shape{1, 9}, Shape{2, 2},
                            Shape{2, 7}, Shape{7, 2}, Shape{40, 3}}) {
    const std::string name = std::to_string(shape.width) + " x " + std::to_string(shape.depth);
    for (int round = 0; round < 4; ++round) {
      Rows world(static_cast<size_t>(shape.depth),
                 std::string(static_cast<size_t>(shape.width), '.'));
      for (std::string& row : world)
        for (char& c : row)
          c = kinds[random() % kinds.size()];
      const ScriptedProbe probe(world);
      const GridGraph graph = Scanned(probe);
      EXPECT_EQ(test::LinkFault(graph), "") << name;
      EXPECT_EQ(test::AreaFault(graph), "") << name;
      if (graph.NodeCount() < 100) continue;
      // The jumble is not all walls or all floor.
      int links = 0;
      for (int node = 0; node < graph.NodeCount(); ++node)
        links += std::popcount(graph.Links(node));
      EXPECT_GT(links, graph.NodeCount()) << name;
      EXPECT_LT(links, graph.NodeCount() * 6) << name;
    }
  }
  // Open ground: every link there is, and one area.
  const ScriptedProbe open(Rows(6, std::string(5, '.')));
  const GridGraph graph = Scanned(open);
  EXPECT_EQ(test::LinkFault(graph), "");
  EXPECT_EQ(graph.Links(graph.NodeIndex(2, 2)), 0xFF);
  EXPECT_EQ(graph.Area(graph.NodeCount() - 1), 1u);
}

// Every link has its reverse on the neighbour, and linked nodes share an area.
void ExpectConsistent(const GridGraph& graph) {
  for (int node = 0; node < graph.NodeCount(); ++node) {
    for (int d = 0; d < GridGraph::kDirections; ++d) {
      if (!graph.HasLink(node, d)) continue;
      const int other = node + graph.NeighbourOffset(d);
      const int back = d < 4 ? (d + 2) % 4 : 4 + (d - 4 + 2) % 4;
      ASSERT_TRUE(graph.HasLink(other, back)) << node << " dir " << d;
      ASSERT_EQ(graph.Area(node), graph.Area(other));
    }
  }
}

// The same nodes, links and partition into areas (ids may differ).
void ExpectSameGraph(const GridGraph& a, const GridGraph& b) {
  ASSERT_EQ(a.NodeCount(), b.NodeCount());
  std::map<unsigned, unsigned> aToB;
  std::map<unsigned, unsigned> bToA;
  for (int node = 0; node < a.NodeCount(); ++node) {
    ASSERT_EQ(a.Walkable(node), b.Walkable(node)) << node;
    ASSERT_EQ(a.Links(node), b.Links(node)) << node;
    ASSERT_EQ(a.Area(node) == 0, !a.Walkable(node)) << node;
    ASSERT_EQ(aToB.emplace(a.Area(node), b.Area(node)).first->second, b.Area(node)) << node;
    ASSERT_EQ(bToA.emplace(b.Area(node), a.Area(node)).first->second, a.Area(node)) << node;
  }
}

TEST(GridGraphTest, PartialUpdateSplitsAndRejoinsAreas) {
  ScriptedProbe probe({"..#..", "..#..", "..#.."});
  GridGraph graph = Scanned(probe);
  const int left = graph.NodeIndex(0, 1);
  const int right = graph.NodeIndex(4, 1);
  ASSERT_FALSE(graph.IsPathPossible(left, right));

  // The wall's middle block breaks: a box around its cell re-scans that node alone.
  probe.Set(2, 1, '.');
  probe.overlapChecks = 0;
  graph.Update(eng::Bounds({2.5f, 0.0f, 1.5f}, {0.5f, 1.0f, 0.5f}), probe);
  EXPECT_EQ(probe.overlapChecks, 1);
  EXPECT_TRUE(graph.IsPathPossible(left, right));
  ExpectSameGraph(graph, Scanned(probe));

  // It comes back, seen only through the character radius (the box ends 0.1 short of the node).
  probe.Set(2, 1, '#');
  graph.Update(eng::Bounds({2.2f, 0.0f, 1.5f}, {0.4f, 1.0f, 0.2f}), probe);
  EXPECT_FALSE(graph.IsPathPossible(left, right));
  ExpectSameGraph(graph, Scanned(probe));
}

// Random edits, each followed by an update over the edited cells: sparse props in an open
// square (areas mostly settled around the edit), a jumble of walls, holes, steps and slopes
// (areas that split, merge and appear), then whole blocks that come and go over the jumble, as
// cars stop and drive off.
TEST(GridGraphTest, PartialUpdatesMatchAFreshScan) {
  struct Phase {
    const char* kinds;
    int patch;
    bool whole;  // one kind for the whole patch
  };
  std::mt19937 random(7);
  ScriptedProbe probe(Rows(14, std::string(14, '.')));
  GridGraph graph = Scanned(probe);
  for (const Phase& phase :
       {Phase{".......#", 1, false}, Phase{".#. 5/", 2, false}, Phase{".#", 4, true}}) {
    const int kinds = static_cast<int>(std::string(phase.kinds).size());
    for (int edit = 0; edit < 80; ++edit) {
      const int x = static_cast<int>(random() % (14 - phase.patch + 1));
      const int z = static_cast<int>(random() % (14 - phase.patch + 1));
      const char kind = phase.kinds[random() % kinds];
      for (int dz = 0; dz < phase.patch; ++dz)
        for (int dx = 0; dx < phase.patch; ++dx)
          probe.Set(x + dx, z + dz, phase.whole ? kind : phase.kinds[random() % kinds]);
      const float half = phase.patch * 0.5f;
      graph.Update(eng::Bounds({x + half, 0.0f, z + half}, {half * 1.6f, 1.0f, half * 1.6f}),
                   probe);
      ExpectConsistent(graph);
      ASSERT_EQ(test::LinkFault(graph), "");
      ExpectSameGraph(graph, Scanned(probe));
    }
  }
}

// A ring road far larger than the updated patch: one cut leaves it whole (the two sides meet the
// long way round), a second cut parts it, and clearing both joins it again.
TEST(GridGraphTest, AreasFollowCutsFarBeyondTheUpdate) {
  Rows world(12, std::string(30, '.'));
  for (int z = 2; z < 10; ++z)
    for (int x = 2; x < 28; ++x)
      world[static_cast<size_t>(z)][static_cast<size_t>(x)] = '#';
  ScriptedProbe probe(world);
  GridGraph graph = Scanned(probe);
  const int west = graph.NodeIndex(0, 6);
  const int east = graph.NodeIndex(29, 6);
  // Across the road, rows z and z + 1, at column x.
  const auto cut = [&](int x, int z, char kind) {
    probe.Set(x, z, kind);
    probe.Set(x, z + 1, kind);
    graph.Update(eng::Bounds({x + 0.5f, 0.0f, z + 1.0f}, {0.8f, 1.0f, 2.0f}), probe);
    ExpectSameGraph(graph, Scanned(probe));
  };
  cut(15, 0, '#');
  EXPECT_TRUE(graph.IsPathPossible(west, east));
  cut(4, 10, '#');
  EXPECT_FALSE(graph.IsPathPossible(west, east));
  cut(15, 0, '.');
  EXPECT_TRUE(graph.IsPathPossible(west, east));
  ExpectConsistent(graph);
}

TEST(GridGraphTest, UpdateOutsideOrOnAnEmptyGraphChangesNothing) {
  ScriptedProbe probe({"..."});
  GridGraph graph = Scanned(probe);
  probe.Set(1, 0, '#');
  graph.Update(eng::Bounds({40.0f, 0.0f, 40.0f}, {2.0f, 2.0f, 2.0f}), probe);
  EXPECT_TRUE(graph.Walkable(1));

  GridGraph empty;
  empty.Update(eng::Bounds({0.5f, 0.0f, 0.5f}, {4.0f, 4.0f, 4.0f}), probe);
  EXPECT_EQ(empty.NodeCount(), 0);
}

TEST(GridGraphTest, BadSettingsLeaveAnEmptyGraph) {
  const ScriptedProbe probe({"..."});
  const std::vector<std::function<void(GridGraphSettings&)>> tweaks = {
      [](auto& s) { s.nodeSize = 0; },
      [](auto& s) { s.nodeSize = -1; },
      [](auto& s) { s.nodeSize = std::numeric_limits<float>::quiet_NaN(); },
      [](auto& s) { s.width = -3; },
  };
  for (const auto& tweak : tweaks) {
    const GridGraph graph = Scanned(probe, tweak);
    EXPECT_EQ(graph.NodeCount(), 0);
    EXPECT_EQ(graph.NearestNode({0.5f, 0.0f, 0.5f}), -1);
    EXPECT_EQ(graph.NearestWalkableNode({0.5f, 0.0f, 0.5f}, 10.0f), -1);
    EXPECT_FALSE(graph.IsPathPossible(0, 0));
  }
  const GridGraph wide = Scanned(probe, [](auto& s) { s.width = 5000; });
  EXPECT_EQ(wide.Width(), GridGraph::kMaxSide);
}

struct NearestCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  int x, z;  // expected node, or -1
};

TEST(GridGraphTest, NearestWalkableNode) {
  const ScriptedProbe probe({".....", ".###.", ".###.", ".###.", "....."});
  const GridGraph graph = Scanned(probe);
  const std::vector<NearestCase> cases = {
      {"on a walkable node", {0.4f, 0.0f, 0.6f}, 0.5f, 0, 0},
      {"inside the block", {2.5f, 0.0f, 1.2f}, 5.0f, 2, 0},
      {"beyond the limit", {2.5f, 0.0f, 2.2f}, 1.0f, -1, -1},
      {"outside the grid", {-3.0f, 0.0f, 0.5f}, 4.0f, 0, 0},
      {"outside and too far", {-3.0f, 0.0f, 0.5f}, 3.0f, -1, -1},
      {"above the ground counts in space", {0.5f, 3.0f, 0.5f}, 2.0f, -1, -1},
  };
  for (const NearestCase& c : cases) {
    const int expected = c.x < 0 ? -1 : graph.NodeIndex(c.x, c.z);
    EXPECT_EQ(graph.NearestWalkableNode(c.point, c.maxDistance), expected) << c.name;
  }
  // Unconstrained: the node under the point, walkable or not; clamped into the grid.
  EXPECT_EQ(graph.NearestNode({2.5f, 0.0f, 2.2f}), graph.NodeIndex(2, 2));
  EXPECT_EQ(graph.NearestNode({-9.0f, 0.0f, 99.0f}), graph.NodeIndex(0, 4));
}

TEST(GridGraphTest, NearestWalkableNodeMatchesEveryNodeTried) {
  std::mt19937 random(3);
  Rows world(9, std::string(13, '.'));
  for (std::string& row : world)
    for (char& c : row)
      if (random() % 3 != 0) c = '#';
  const ScriptedProbe probe(world);
  const GridGraph graph = Scanned(probe);
  std::uniform_real_distribution<float> across(-6.0f, 19.0f);
  for (int i = 0; i < 300; ++i) {
    const Vector3 point{across(random), across(random) * 0.2f, across(random)};
    const float maxDistance = across(random) + 6.0f;
    float best = maxDistance * maxDistance;
    int expected = -1;
    for (int node = 0; node < graph.NodeCount(); ++node) {
      const float d = (graph.Position(node) - point).SqrMagnitude();
      if (graph.Walkable(node) && (d < best || (expected < 0 && d <= best))) {
        best = d;
        expected = node;
      }
    }
    const int found = graph.NearestWalkableNode(point, maxDistance);
    ASSERT_EQ(found < 0, expected < 0) << i;
    if (found >= 0) {
      ASSERT_FLOAT_EQ((graph.Position(found) - point).SqrMagnitude(), best) << i;
    }
  }
}

TEST(GridGraphTest, NearestWalkableNodeHonoursTheFilter) {
  const ScriptedProbe probe({"...", "..."});
  GridGraph graph = Scanned(probe);
  graph.SetTag(graph.NodeIndex(0, 0), 4);
  eng::TraversalFilter filter;
  filter.traversableTags &= ~(1u << 4);
  EXPECT_EQ(graph.NearestWalkableNode({0.5f, 0.0f, 0.6f}, 5.0f, filter), graph.NodeIndex(0, 1));
}

}  // namespace
