#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "nav/GridGraph.h"
#include "nav/GridProbe.h"

namespace test {

// A world drawn as text, one character per cell of size 1 with cell (x, z) at row z, column x:
//   '.' flat ground at height 0        '#' flat ground under an obstacle
//   ' ' no ground                      '/' ground tilted 60 degrees
//   '1'..'9' flat ground at height digit / 10
class ScriptedProbe : public eng::GridProbe {
 public:
  explicit ScriptedProbe(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  int Width() const { return static_cast<int>(rows_.front().size()); }
  int Depth() const { return static_cast<int>(rows_.size()); }
  void Set(int x, int z, char c) { rows_[static_cast<size_t>(z)][static_cast<size_t>(x)] = c; }

  // A grid that covers the drawing one node per cell, obstacle check on.
  eng::GridGraphSettings Settings() const {
    eng::GridGraphSettings s;
    s.width = Width();
    s.depth = Depth();
    s.nodeSize = 1.0f;
    s.center = {Width() * 0.5f, 0.0f, Depth() * 0.5f};
    s.scanHeight = 10.0f;
    s.obstacleMask = 1;
    s.characterDiameter = 0.5f;
    s.maxSlope = 45.0f;
    s.maxClimb = 0.4f;
    return s;
  }

  bool CastDown(const eng::Vector3& origin, float, int, eng::GroundHit& hit) const override {
    const char c = At(origin.x, origin.z);
    if (c == ' ') return false;
    const float height = c >= '1' && c <= '9' ? (c - '0') * 0.1f : 0.0f;
    hit.point = {origin.x, height, origin.z};
    hit.normal =
        c == '/' ? eng::Vector3{std::sin(1.0472f), std::cos(1.0472f), 0.0f} : eng::Vector3::up();
    return true;
  }

  // Hits when an obstacle cell lies within `radius` of the capsule's axis on the ground plane.
  bool Overlaps(const eng::Vector3& bottom, const eng::Vector3&, float radius, int) const override {
    ++overlapChecks;
    for (int z = 0; z < Depth(); ++z) {
      for (int x = 0; x < Width(); ++x) {
        if (rows_[static_cast<size_t>(z)][static_cast<size_t>(x)] != '#') continue;
        const float dx = bottom.x - std::clamp(bottom.x, float(x), float(x + 1));
        const float dz = bottom.z - std::clamp(bottom.z, float(z), float(z + 1));
        if (dx * dx + dz * dz < radius * radius) return true;
      }
    }
    return false;
  }

  mutable int overlapChecks = 0;

 private:
  char At(float x, float z) const {
    const int cx = static_cast<int>(std::floor(x));
    const int cz = static_cast<int>(std::floor(z));
    if (cx < 0 || cz < 0 || cx >= Width() || cz >= Depth()) return ' ';
    return rows_[static_cast<size_t>(cz)][static_cast<size_t>(cx)];
  }

  std::vector<std::string> rows_;
};

// The walkable flags of a graph drawn like the probe: '.' walkable, 'x' not.
inline std::vector<std::string> WalkableMap(const eng::GridGraph& graph) {
  std::vector<std::string> rows(static_cast<size_t>(graph.Depth()),
                                std::string(static_cast<size_t>(graph.Width()), 'x'));
  for (int node = 0; node < graph.NodeCount(); ++node)
    if (graph.Walkable(node))
      rows[static_cast<size_t>(graph.NodeZ(node))][static_cast<size_t>(graph.NodeX(node))] = '.';
  return rows;
}

}  // namespace test
