#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "math/Bounds.h"
#include "nav/GridGraph.h"
#include "nav/GridProbe.h"
#include "nav/PathSearch.h"

namespace eng {

// The path-finding component of the world object: it owns the level's grid graph and the search
// memory every seeker shares. The world sizes `grid` for the level and calls Scan once the level
// is in place; props that move or break call UpdateGraphs over the space they left or took.
//
// The enabled pathfinder enabled last is the active one, which seekers search and UpdateGraphs
// updates; when it is disabled the one enabled before it (if still enabled) takes over.
class Pathfinder : public Behaviour {
  ENG_OBJECT(Pathfinder, Behaviour)

 public:
  // What the next Scan builds; the graph keeps the settings of its last scan.
  GridGraphSettings grid;

  Pathfinder();
  ~Pathfinder() override;

  // Null when no pathfinder is enabled.
  static Pathfinder* Active();
  // GridGraph::Update of the active pathfinder's graph; nothing when there is none.
  static void UpdateGraphs(const Bounds& bounds);

  // Rebuilds the whole graph from `grid`, asking the probe (the physics world by default).
  void Scan();
  void UpdateGraph(const Bounds& bounds);
  const GridGraph& Graph() const { return graph_; }
  GridGraph& Graph() { return graph_; }
  PathSearch& Search() { return search_; }
  // Replaces the physics world as what scans ask (scripted worlds in tests and tools); null is
  // ignored.
  void SetProbe(std::unique_ptr<GridProbe> probe);

  void OnEnable() override;
  void OnDisable() override;

  static void Reset();

  static void Reflect(TypeBuilder<Pathfinder>& t) { t.Field("grid", &Pathfinder::grid); }

 private:
  GridGraph graph_;
  PathSearch search_;
  std::unique_ptr<GridProbe> probe_;
};

}  // namespace eng
