#include "nav/GridGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Index range of the node centres that fall within [lo, hi] along one axis, where node i has its
// centre at origin + (i + 0.5) * size. Empty (first > last) when none do.
void CellRange(float lo, float hi, float origin, float size, int count, int& first, int& last) {
  // Clamped in float before the cast, so far-away bounds cannot overflow an int.
  const float limit = static_cast<float>(count);
  first = static_cast<int>(std::clamp(std::ceil((lo - origin) / size - 0.5f), -1.0f, limit));
  last = static_cast<int>(std::clamp(std::floor((hi - origin) / size - 0.5f), -1.0f, limit));
  first = std::max(first, 0);
  last = std::min(last, count - 1);
}

// The bits of a link band's slot at column x: node (x, z) linked to its +x and +z neighbours, and
// the diagonals of the square of nodes x..x + 1 by z..z + 1, rising from (x, z) and falling from
// (x + 1, z).
constexpr unsigned kEastLink = 1u;
constexpr unsigned kNorthLink = 2u;
constexpr unsigned kRiseLink = 4u;
constexpr unsigned kFallLink = 8u;

// Band z of the links at columns first..last, into band[0..last - first]. Heights are NaN where a
// node is not walkable, so one comparison tests both ends of a link as well as the climb. A
// diagonal needs all four straight links of its square, so it never clips a blocked corner.
void LinkBand(const float* heights, int width, int depth, float climb, int z, int first, int last,
              uint8_t* band) {
  const auto near = [climb](float a, float b) {
    return static_cast<unsigned>(std::abs(a - b) <= climb);
  };
  const float* low = heights + static_cast<size_t>(z) * static_cast<size_t>(width);
  const int inner = std::min(last, width - 2);  // the columns with a +x neighbour
  if (z + 1 == depth) {
    for (int x = first; x <= inner; ++x)
      band[x - first] = static_cast<uint8_t>(near(low[x], low[x + 1]) * kEastLink);
    if (last > inner) band[last - first] = 0;
    return;
  }
  const float* high = low + width;
  unsigned north = near(low[first], high[first]);
  for (int x = first; x <= inner; ++x) {
    const unsigned east = near(low[x], low[x + 1]);
    const unsigned northEast = near(low[x + 1], high[x + 1]);
    const unsigned square = east & north & northEast & near(high[x], high[x + 1]);
    band[x - first] = static_cast<uint8_t>(east * kEastLink | north * kNorthLink |
                                           (square & near(low[x], high[x + 1])) * kRiseLink |
                                           (square & near(low[x + 1], high[x])) * kFallLink);
    north = northEast;
  }
  if (last > inner) band[last - first] = static_cast<uint8_t>(north * kNorthLink);
}

// The cell index of a fractional cell coordinate, clamped into 0..count-1; NaN gives 0.
int ClampCell(float cell, int count) {
  if (!(cell >= 0.0f)) return 0;
  if (cell >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(cell);
}

}  // namespace

int GridGraph::NodeIndex(int x, int z) const {
  if (x < 0 || z < 0 || x >= width_ || z >= depth_) return -1;
  return z * width_ + x;
}

void GridGraph::Scan(const GridGraphSettings& settings, const GridProbe& probe) {
  settings_ = settings;
  width_ = 0;
  depth_ = 0;
  const float size = settings.nodeSize;
  if (!std::isfinite(size) || size <= 0.0f || settings.width <= 0 || settings.depth <= 0) {
    if (settings.width != 0 || settings.depth != 0)
      Log::Warning("grid graph of {} x {} nodes of size {} left empty", settings.width,
                   settings.depth, size);
  } else {
    if (settings.width > kMaxSide || settings.depth > kMaxSide)
      Log::Warning("grid graph of {} x {} nodes cut to at most {} per side", settings.width,
                   settings.depth, kMaxSide);
    width_ = std::min(settings.width, kMaxSide);
    depth_ = std::min(settings.depth, kMaxSide);
  }
  settings_.width = width_;
  settings_.depth = depth_;

  const auto count = static_cast<size_t>(NodeCount());
  positions_.assign(count, Vector3{});
  walkable_.assign(count, 0);
  links_.assign(count, 0);
  area_.assign(count, 0);
  tag_.assign(count, 0);
  penalty_.assign(count, 0);
  heights_.assign(count, std::numeric_limits<float>::quiet_NaN());
  if (NodeCount() > 0) {
    ScanRect(0, width_ - 1, 0, depth_ - 1, probe);
    LinkRect(0, width_ - 1, 0, depth_ - 1);
  }
  FloodAreas();
}

void GridGraph::Update(const Bounds& bounds, const GridProbe& probe) {
  if (NodeCount() == 0) return;
  const Vector3 lo = bounds.Min();
  const Vector3 hi = bounds.Max();
  if (!std::isfinite(lo.x) || !std::isfinite(lo.z) || !std::isfinite(hi.x) || !std::isfinite(hi.z))
    return;
  const float widen = settings_.obstacleMask != 0 ? settings_.characterDiameter * 0.5f : 0.0f;
  const float size = settings_.nodeSize;
  const float originX = settings_.center.x - static_cast<float>(width_) * size * 0.5f;
  const float originZ = settings_.center.z - static_cast<float>(depth_) * size * 0.5f;
  int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  CellRange(lo.x - widen, hi.x + widen, originX, size, width_, x0, x1);
  CellRange(lo.z - widen, hi.z + widen, originZ, size, depth_, z0, z1);
  if (x0 > x1 || z0 > z1) return;

  ScanRect(x0, x1, z0, z1, probe);
  // A changed node changes the links of its neighbours too, diagonals across it included.
  const int lx0 = std::max(x0 - 1, 0), lx1 = std::min(x1 + 1, width_ - 1);
  const int lz0 = std::max(z0 - 1, 0), lz1 = std::min(z1 + 1, depth_ - 1);
  LinkRect(lx0, lx1, lz0, lz1);
  if (!UpdateAreasAround(lx0, lx1, lz0, lz1)) FloodAreas();
}

void GridGraph::ScanRect(int x0, int x1, int z0, int z1, const GridProbe& probe) {
  const float size = settings_.nodeSize;
  ColumnGrid columns;
  columns.x0 = settings_.center.x + (static_cast<float>(x0) + 0.5f - width_ * 0.5f) * size;
  columns.z0 = settings_.center.z + (static_cast<float>(z0) + 0.5f - depth_ * 0.5f) * size;
  columns.step = size;
  columns.width = x1 - x0 + 1;
  columns.depth = z1 - z0 + 1;
  probe.CastDownColumns(columns, settings_.center.y + settings_.scanHeight,
                        settings_.scanHeight * 2.0f, settings_.groundMask, hits_, found_);
  const bool obstacles = settings_.obstacleMask != 0;
  const float radius = settings_.characterDiameter * 0.5f;
  const float cosMaxSlope = std::cos(settings_.maxSlope * kDegreesToRadians);
  if (obstacles) bottoms_.assign(columns.Count(), std::numeric_limits<float>::quiet_NaN());
  for (int z = 0; z < columns.depth; ++z) {
    for (int x = 0; x < columns.width; ++x) {
      const size_t i = columns.Index(x, z);
      const int node = (z0 + z) * width_ + (x0 + x);
      const GroundHit& hit = hits_[i];
      const bool ground = found_[i] != 0;
      positions_[node] =
          ground ? hit.point : Vector3{columns.X(x), settings_.center.y, columns.Z(z)};
      bool walkable = ground;
      if (walkable && settings_.maxSlope < 90.0f) {
        const float length = hit.normal.Magnitude();
        walkable = length > 0.0f && hit.normal.y / length >= cosMaxSlope;
      }
      if (walkable && obstacles) bottoms_[i] = hit.point.y + settings_.obstacleOffset + radius;
      walkable_[node] = walkable ? 1 : 0;
    }
  }
  if (obstacles) {
    const float rise = settings_.obstacleShape == ObstacleShape::Capsule
                           ? std::max(settings_.characterHeight - 2.0f * radius, 0.0f)
                           : 0.0f;
    probe.OverlapColumns(columns, bottoms_, rise, radius, settings_.obstacleMask, blocked_);
    for (int z = 0; z < columns.depth; ++z)
      for (int x = 0; x < columns.width; ++x)
        if (blocked_[columns.Index(x, z)] != 0) walkable_[(z0 + z) * width_ + (x0 + x)] = 0;
  }
  const float none = std::numeric_limits<float>::quiet_NaN();
  for (int z = z0; z <= z1; ++z)
    for (int node = z * width_ + x0; node <= z * width_ + x1; ++node)
      heights_[node] = walkable_[node] != 0 ? positions_[node].y : none;
}

void GridGraph::LinkRect(int x0, int x1, int z0, int z1) {
  // Each link is worked out once, for the pair it joins, a band of two rows at a time; a node's
  // eight links then come from the bands below and above it, at its column and the one west of
  // it. Band slots hold columns x0 - 1..x1 at x - x0 + 1; the slot west of column 0 stays empty.
  const int first = std::max(x0 - 1, 0);
  const int lead = first - x0 + 1;
  const auto slots = static_cast<size_t>(x1 - x0 + 2);
  bands_.assign(2 * slots, 0);
  uint8_t* below = bands_.data();
  uint8_t* above = below + slots;
  const float* heights = heights_.data();
  const float climb = settings_.maxClimb;
  if (z0 > 0) LinkBand(heights, width_, depth_, climb, z0 - 1, first, x1, below + lead);
  for (int z = z0; z <= z1; ++z) {
    LinkBand(heights, width_, depth_, climb, z, first, x1, above + lead);
    uint8_t* row = links_.data() + static_cast<size_t>(z) * static_cast<size_t>(width_);
    for (int x = x0; x <= x1; ++x) {
      const auto slot = static_cast<size_t>(x - x0 + 1);
      const unsigned south = below[slot];
      const unsigned southWest = below[slot - 1];
      const unsigned own = above[slot];
      const unsigned west = above[slot - 1];
      row[x] = static_cast<uint8_t>(((south & kNorthLink) >> 1) | ((own & kEastLink) << 1) |
                                    ((own & kNorthLink) << 1) | ((west & kEastLink) << 3) |
                                    ((south & kFallLink) << 1) | ((own & kRiseLink) << 3) |
                                    ((west & kFallLink) << 3) | ((southWest & kRiseLink) << 5));
    }
    std::swap(below, above);
  }
}

void GridGraph::FloodAreas() {
  nextArea_ = 1;
  const int count = NodeCount();
  const int width = width_;
  const uint8_t* links = links_.data();
  const uint8_t* walkable = walkable_.data();
  uint32_t* area = area_.data();
  // A diagonal link needs the straight links around its corner, so the straight links alone join
  // the same nodes; being symmetric, each is seen from its later node (the links towards -x and
  // -z). Groups keep their earliest node as root and every parent lies before its child, so ids
  // come out in the order a flood from each first unclaimed node would hand them out.
  groupParent_.resize(static_cast<size_t>(count));
  int* parent = groupParent_.data();
  const auto root = [parent](int node) {
    while (parent[node] != node) {
      parent[node] = parent[parent[node]];
      node = parent[node];
    }
    return node;
  };
  int west = 0;  // the root of the node before, unchanged since it was placed
  for (int node = 0; node < count; ++node) {
    const unsigned l = links[node];
    int group = (l & (1u << 3)) != 0 ? west : node;
    // With the diagonal towards -x -z, the node south is already joined to the one west.
    if ((l & 1u) != 0 && (l & (1u << 7)) == 0) {
      const int south = root(node - width);
      if (south < group) {
        parent[group] = south;
        group = south;
      } else if (group < south) {
        parent[south] = group;
      }
    }
    parent[node] = group;
    west = group;
  }
  // A parent's area is known before its child's, and is its root's.
  for (int node = 0; node < count; ++node) {
    if (walkable[node] == 0)
      area[node] = 0;
    else
      area[node] = parent[node] == node ? nextArea_++ : area[parent[node]];
  }
}

// Only the links of the relinked rectangle changed, and the links between it and the nodes
// around it did not, so outside the rectangle the old area ids still tell which nodes an old path
// joined. The window (rectangle plus a margin) is flooded into parts over the new links; a part
// that reaches the rectangle is what now joins its old areas there. Each (part, old area) pair is
// a seed. When no part holds two areas and no area lies in two parts, nothing split or merged and
// the rectangle takes its parts' areas. Otherwise the seeds in doubt flood their own area outside
// the rectangle in turns, joining when they meet, until only one group, of one area, is still
// growing: it keeps that id, every other group that grew takes a fresh one. So a change costs
// about twice the smaller side of a split or the smaller areas of a merge, never the whole grid.
// False when the ids would run out; the caller then floods the whole grid, which starts them over.
bool GridGraph::UpdateAreasAround(int x0, int x1, int z0, int z1) {
  constexpr int kMargin = 2;
  constexpr int kTurn = 64;  // nodes a seed takes per turn
  const int wx0 = std::max(x0 - kMargin, 0), wx1 = std::min(x1 + kMargin, width_ - 1);
  const int wz0 = std::max(z0 - kMargin, 0), wz1 = std::min(z1 + kMargin, depth_ - 1);
  const int windowWidth = wx1 - wx0 + 1;
  const auto inWindow = [&](int x, int z) { return x >= wx0 && x <= wx1 && z >= wz0 && z <= wz1; };
  const auto inRect = [&](int x, int z) { return x >= x0 && x <= x1 && z >= z0 && z <= z1; };
  const auto local = [&](int x, int z) { return (z - wz0) * windowWidth + (x - wx0); };
  localPart_.assign(static_cast<size_t>(windowWidth * (wz1 - wz0 + 1)), -1);
  // A fresh id for every part and every group must fit.
  if (nextArea_ > ~0u - 2 * localPart_.size()) return false;

  if (claimStamp_.size() != static_cast<size_t>(NodeCount())) {
    claimStamp_.assign(static_cast<size_t>(NodeCount()), 0);
    claimOwner_.assign(static_cast<size_t>(NodeCount()), 0);
    claimGeneration_ = 0;
  }
  if (++claimGeneration_ == 0) {
    std::fill(claimStamp_.begin(), claimStamp_.end(), 0u);
    claimGeneration_ = 1;
  }
  const uint32_t claimed = claimGeneration_;

  seedCount_ = 0;
  partSeeds_.clear();  // first seed of each part, and one past its last
  for (int sz = wz0; sz <= wz1; ++sz) {
    for (int sx = wx0; sx <= wx1; ++sx) {
      const int first = seedCount_;
      const int seed = sz * width_ + sx;
      if (walkable_[seed] == 0 || localPart_[local(sx, sz)] >= 0) continue;
      const int part = static_cast<int>(partSeeds_.size());
      bool touchesRect = false;
      localPart_[local(sx, sz)] = part;
      floodStack_.assign(1, seed);
      while (!floodStack_.empty()) {
        const int node = floodStack_.back();
        floodStack_.pop_back();
        const int x = NodeX(node);
        const int z = NodeZ(node);
        if (inRect(x, z)) {
          touchesRect = true;
        } else {
          int s = first;
          while (s < seedCount_ && seeds_[static_cast<size_t>(s)].area != area_[node])
            ++s;
          if (s == seedCount_) NewSeed(area_[node]);
          seeds_[static_cast<size_t>(s)].nodes.push_back(node);
        }
        for (uint32_t links = links_[node]; links != 0; links &= links - 1) {
          const int d = std::countr_zero(links);
          const int nx = x + kDx[d];
          const int nz = z + kDz[d];
          if (!inWindow(nx, nz) || localPart_[local(nx, nz)] >= 0) continue;
          localPart_[local(nx, nz)] = part;
          floodStack_.push_back(node + NeighbourOffset(d));
        }
      }
      // A part that misses the rectangle kept its links and its area; its nodes stay open to
      // the floods of that area.
      if (!touchesRect) seedCount_ = first;
      for (int s = first; s < seedCount_; ++s)
        for (const int node : seeds_[static_cast<size_t>(s)].nodes) {
          claimStamp_[static_cast<size_t>(node)] = claimed;
          claimOwner_[static_cast<size_t>(node)] = s;
        }
      partSeeds_.emplace_back(first, seedCount_);
    }
  }

  // The seeds of a part are joined through the rectangle; a seed in doubt floods.
  for (const auto& [first, last] : partSeeds_)
    for (int s = first; s < last; ++s) {
      AreaSeed& seed = seeds_[static_cast<size_t>(s)];
      seed.group = first;
      seed.floods = last - first > 1;
    }
  for (int a = 0; a < seedCount_; ++a)
    for (int b = a + 1; b < seedCount_; ++b)
      if (seeds_[static_cast<size_t>(a)].area == seeds_[static_cast<size_t>(b)].area)
        seeds_[static_cast<size_t>(a)].floods = seeds_[static_cast<size_t>(b)].floods = true;

  int survivor = -1;  // the group still growing when the floods stop, and its one area
  uint32_t survivorArea = 0;
  for (;;) {
    survivor = -1;
    bool settled = true;
    for (int s = 0; s < seedCount_ && settled; ++s) {
      const AreaSeed& seed = seeds_[static_cast<size_t>(s)];
      if (!seed.floods || seed.head == seed.nodes.size()) continue;
      const int group = FindGroup(s);
      if (survivor < 0) {
        survivor = group;
        survivorArea = seed.area;
      } else {
        settled = group == survivor && seed.area == survivorArea;
      }
    }
    if (settled) break;
    for (int s = 0; s < seedCount_; ++s) {
      if (!seeds_[static_cast<size_t>(s)].floods) continue;
      const uint32_t area = seeds_[static_cast<size_t>(s)].area;
      for (int step = 0; step < kTurn; ++step) {
        AreaSeed& seed = seeds_[static_cast<size_t>(s)];
        if (seed.head == seed.nodes.size()) break;
        const int node = seed.nodes[seed.head++];
        for (uint32_t links = links_[node]; links != 0; links &= links - 1) {
          const int d = std::countr_zero(links);
          const int next = node + NeighbourOffset(d);
          const auto n = static_cast<size_t>(next);
          if (area_[n] != area || inRect(NodeX(next), NodeZ(next))) continue;
          if (claimStamp_[n] == claimed) {
            JoinGroups(s, claimOwner_[n]);
            continue;
          }
          claimStamp_[n] = claimed;
          claimOwner_[n] = s;
          seeds_[static_cast<size_t>(s)].nodes.push_back(next);
        }
      }
    }
  }

  // The survivor's unreached nodes still carry its area, so it keeps that id; a seed that never
  // flooded is alone in its group and keeps its own.
  for (int s = 0; s < seedCount_; ++s) {
    AreaSeed& seed = seeds_[static_cast<size_t>(s)];
    seed.label = seed.floods ? 0u : seed.area;
  }
  for (int s = 0; s < seedCount_; ++s) {
    const int group = FindGroup(s);
    AreaSeed& root = seeds_[static_cast<size_t>(group)];
    if (root.label == 0) root.label = group == survivor ? survivorArea : nextArea_++;
    const AreaSeed& seed = seeds_[static_cast<size_t>(s)];
    if (!seed.floods || root.label == seed.area) continue;
    for (const int node : seed.nodes)
      area_[static_cast<size_t>(node)] = root.label;
  }
  // A part of the rectangle that meets no old area is a new one.
  partLabels_.assign(partSeeds_.size(), 0);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const int part = localPart_[local(x, z)];
      uint32_t area = 0;
      if (part >= 0) {
        uint32_t& label = partLabels_[static_cast<size_t>(part)];
        const auto [first, last] = partSeeds_[static_cast<size_t>(part)];
        if (label == 0)
          label = first < last ? seeds_[static_cast<size_t>(FindGroup(first))].label : nextArea_++;
        area = label;
      }
      area_[static_cast<size_t>(z * width_ + x)] = area;
    }
  }
  return true;
}

void GridGraph::NewSeed(uint32_t area) {
  if (static_cast<size_t>(seedCount_) == seeds_.size()) seeds_.emplace_back();
  AreaSeed& seed = seeds_[static_cast<size_t>(seedCount_++)];
  seed.area = area;
  seed.group = 0;
  seed.floods = false;
  seed.head = 0;
  seed.nodes.clear();
}

int GridGraph::FindGroup(int seed) {
  while (seeds_[static_cast<size_t>(seed)].group != seed) {
    AreaSeed& s = seeds_[static_cast<size_t>(seed)];
    s.group = seeds_[static_cast<size_t>(s.group)].group;
    seed = s.group;
  }
  return seed;
}

void GridGraph::JoinGroups(int a, int b) {
  a = FindGroup(a);
  b = FindGroup(b);
  if (a != b) seeds_[static_cast<size_t>(std::max(a, b))].group = std::min(a, b);
}

int GridGraph::NearestNode(const Vector3& point) const {
  if (NodeCount() == 0) return -1;
  const float size = settings_.nodeSize;
  const float fx = (point.x - settings_.center.x) / size + width_ * 0.5f;
  const float fz = (point.z - settings_.center.z) / size + depth_ * 0.5f;
  return ClampCell(fz, depth_) * width_ + ClampCell(fx, width_);
}

int GridGraph::NearestWalkableNode(const Vector3& point, float maxDistance,
                                   const TraversalFilter& filter) const {
  const int centre = NearestNode(point);
  if (centre < 0 || !(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
      !std::isfinite(point.z))
    return -1;
  const float size = settings_.nodeSize;
  const float halfW = width_ * size * 0.5f;
  const float halfD = depth_ * size * 0.5f;
  // Every node lies in the grid's rectangle, so its distance from the point is at least the
  // point's distance to the rectangle combined with the distance within it.
  const float outX =
      point.x - std::clamp(point.x, settings_.center.x - halfW, settings_.center.x + halfW);
  const float outZ =
      point.z - std::clamp(point.z, settings_.center.z - halfD, settings_.center.z + halfD);
  const float outside = outX * outX + outZ * outZ;

  const int cx = NodeX(centre);
  const int cz = NodeZ(centre);
  int best = -1;
  float bestSq = maxDistance * maxDistance;
  const auto consider = [&](int x, int z) {
    const int node = NodeIndex(x, z);
    if (node < 0 || walkable_[node] == 0 || !filter.CanTraverse(tag_[node])) return;
    const float d = (positions_[node] - point).SqrMagnitude();
    if (d < bestSq || (best < 0 && d <= bestSq)) {
      best = node;
      bestSq = d;
    }
  };
  const int rings = std::max(width_, depth_);
  for (int r = 0; r <= rings; ++r) {
    // The point lies in the centre cell, so ring r's node centres are at least r - 0.5 cells away.
    const float within = (static_cast<float>(r) - 0.5f) * size;
    if (r > 0 && outside + within * within > bestSq) break;
    if (r == 0) {
      consider(cx, cz);
      continue;
    }
    for (int x = cx - r; x <= cx + r; ++x) {
      consider(x, cz - r);
      consider(x, cz + r);
    }
    for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
      consider(cx - r, z);
      consider(cx + r, z);
    }
  }
  return best;
}

bool GridGraph::IsPathPossible(int a, int b) const {
  if (a < 0 || b < 0 || a >= NodeCount() || b >= NodeCount()) return false;
  return area_[a] != 0 && area_[a] == area_[b];
}

}  // namespace eng
