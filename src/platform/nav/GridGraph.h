#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Reflection.h"
#include "math/Bounds.h"
#include "math/Vector3.h"
#include "nav/GridProbe.h"
#include "nav/TraversalFilter.h"

namespace eng {

// The shape of the obstacle check around each node.
enum class ObstacleShape { Capsule = 0, Sphere = 1 };

// How a grid graph lies in the world and how its scan judges a node.
struct GridGraphSettings {
  Vector3 center;
  int width = 0;  // nodes along x
  int depth = 0;  // nodes along z
  float nodeSize = 1.0f;
  // Ground rays start this far above center.y and reach as far below it.
  float scanHeight = 100.0f;
  int groundMask = ~0;
  // 0 turns the obstacle check off.
  int obstacleMask = 0;
  ObstacleShape obstacleShape = ObstacleShape::Capsule;
  float characterDiameter = 1.0f;
  float characterHeight = 2.0f;
  // The check starts this far above the ground point, so the ground itself is not an obstacle.
  float obstacleOffset = 0.0f;
  // Degrees from up beyond which ground is too steep; 90 or more turns the check off.
  float maxSlope = 90.0f;
  // Largest height step between two linked neighbours.
  float maxClimb = 0.4f;

  static void Reflect(TypeBuilder<GridGraphSettings>& t) {
    t.Field("center", &GridGraphSettings::center)
        .Field("width", &GridGraphSettings::width)
        .Field("depth", &GridGraphSettings::depth)
        .Field("nodeSize", &GridGraphSettings::nodeSize)
        .Field("scanHeight", &GridGraphSettings::scanHeight)
        .Field("groundMask", &GridGraphSettings::groundMask)
        .Field("obstacleMask", &GridGraphSettings::obstacleMask)
        .Field("obstacleShape", &GridGraphSettings::obstacleShape)
        .Field("characterDiameter", &GridGraphSettings::characterDiameter)
        .Field("characterHeight", &GridGraphSettings::characterHeight)
        .Field("obstacleOffset", &GridGraphSettings::obstacleOffset)
        .Field("maxSlope", &GridGraphSettings::maxSlope)
        .Field("maxClimb", &GridGraphSettings::maxClimb);
  }
};

// A flat grid of nodes over the level, axis-aligned, node (x, z) at index z * Width() + x and
// centred in its cell. Each node keeps its ground position, a walkable flag, links to up to eight
// neighbours, the connected region (area) it belongs to, a tag and a penalty.
//
// Links: a straight link joins two walkable neighbours whose heights differ by at most maxClimb;
// a diagonal link also needs both straight links of the corner it cuts, on both ends, so a path
// never clips the corner of a blocked node. Links are symmetric. Areas: 0 for an unwalkable node,
// otherwise an id shared exactly by the nodes linked to each other through any chain (ids are not
// dense: an update may retire some and issue new ones).
//
// Costs are integers counted in steps, whatever the node size: a straight step costs
// kStraightCost, a diagonal one kDiagonalCost, and entering a node adds its penalty.
class GridGraph {
 public:
  static constexpr uint32_t kStraightCost = 1000;
  static constexpr uint32_t kDiagonalCost = 1414;
  // Larger grids are cut to this many nodes per side (with a warning).
  static constexpr int kMaxSide = 1024;
  static constexpr int kDirections = 8;
  // Directions 0..3 are straight (-z, +x, +z, -x), 4..7 diagonal; diagonal 4 + i lies between
  // straight i and straight (i + 1) % 4.
  static constexpr int kDx[kDirections] = {0, 1, 0, -1, 1, 1, -1, -1};
  static constexpr int kDz[kDirections] = {-1, 0, 1, 0, -1, 1, 1, -1};

  // Sizes the graph from `settings` and scans every node. Bad settings (non-positive or
  // non-finite node size, non-positive side) leave an empty graph, logged; tags and penalties
  // return to 0.
  void Scan(const GridGraphSettings& settings, const GridProbe& probe);
  // Re-scans the nodes whose centre lies inside `bounds` on the ground plane, widened by the
  // character radius when the obstacle check is on (so nodes that an object's new or old place
  // blocks through the check are caught), then relinks them and their neighbours and brings the
  // areas up to date. Tags and penalties are kept.
  void Update(const Bounds& bounds, const GridProbe& probe);

  const GridGraphSettings& Settings() const { return settings_; }
  int Width() const { return width_; }
  int Depth() const { return depth_; }
  int NodeCount() const { return width_ * depth_; }
  int NodeX(int node) const { return node % width_; }
  int NodeZ(int node) const { return node / width_; }
  // -1 outside the grid.
  int NodeIndex(int x, int z) const;

  const Vector3& Position(int node) const { return positions_[node]; }
  bool Walkable(int node) const { return walkable_[node] != 0; }
  // Bit d set: linked to the neighbour in direction d.
  uint8_t Links(int node) const { return links_[node]; }
  bool HasLink(int node, int direction) const { return ((links_[node] >> direction) & 1u) != 0; }
  uint32_t Area(int node) const { return area_[node]; }
  uint8_t Tag(int node) const { return tag_[node]; }
  // Tags above 31 wrap into 0..31.
  void SetTag(int node, uint8_t tag) { tag_[node] = tag & 31u; }
  uint32_t Penalty(int node) const { return penalty_[node]; }
  // At most TraversalFilter::kMaxPenalty.
  void SetPenalty(int node, uint32_t penalty) {
    penalty_[node] =
        penalty < TraversalFilter::kMaxPenalty ? penalty : TraversalFilter::kMaxPenalty;
  }

  // Index offset of the neighbour in `direction`.
  int NeighbourOffset(int direction) const { return kDz[direction] * width_ + kDx[direction]; }

  // The node whose cell holds `point` on the ground plane, the point clamped into the grid first;
  // -1 for an empty graph.
  int NearestNode(const Vector3& point) const;
  // The walkable node, traversable by `filter`, nearest to `point` in space and at most
  // `maxDistance` from it; -1 when there is none.
  int NearestWalkableNode(const Vector3& point, float maxDistance,
                          const TraversalFilter& filter = {}) const;
  // Both nodes exist, are walkable and share an area: connectivity only, tags ignored.
  bool IsPathPossible(int a, int b) const;

 private:
  // Ground, slope and obstacle checks of the nodes x0..x1 by z0..z1, asked of the probe at once.
  void ScanRect(int x0, int x1, int z0, int z1, const GridProbe& probe);
  // Relinks the nodes x0..x1 by z0..z1 from the heights of their neighbourhood.
  void LinkRect(int x0, int x1, int z0, int z1);
  void FloodAreas();
  bool UpdateAreasAround(int x0, int x1, int z0, int z1);
  void NewSeed(uint32_t area);
  int FindGroup(int seed);
  void JoinGroups(int a, int b);

  // The old area met by one part of an area update's window, and the flood of that area from the
  // part's nodes outside the updated rectangle.
  struct AreaSeed {
    uint32_t area = 0;
    int group = 0;  // union-find parent: seeds whose nodes are joined
    bool floods = false;
    uint32_t label = 0;
    size_t head = 0;         // next node of `nodes` to expand
    std::vector<int> nodes;  // claimed by this seed, in claim order
  };

  GridGraphSettings settings_;
  int width_ = 0;
  int depth_ = 0;
  uint32_t nextArea_ = 1;
  std::vector<Vector3> positions_;
  std::vector<uint8_t> walkable_;
  std::vector<uint8_t> links_;
  std::vector<uint32_t> area_;
  std::vector<uint8_t> tag_;
  std::vector<uint32_t> penalty_;
  // Each node's ground height, NaN where it is not walkable: what its links are made from.
  std::vector<float> heights_;
  // Scan buffers, kept between scans.
  std::vector<GroundHit> hits_;
  std::vector<uint8_t> found_;
  std::vector<float> bottoms_;
  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> bands_;
  std::vector<int> floodStack_;
  std::vector<int> groupParent_;  // the whole-grid flood's union-find, one entry per node
  std::vector<int> localPart_;
  std::vector<AreaSeed> seeds_;  // the first seedCount_ are in use; the rest keep their memory
  int seedCount_ = 0;
  std::vector<std::pair<int, int>> partSeeds_;
  std::vector<uint32_t> partLabels_;
  std::vector<uint32_t> claimStamp_;
  std::vector<int> claimOwner_;
  uint32_t claimGeneration_ = 0;
};

}  // namespace eng
