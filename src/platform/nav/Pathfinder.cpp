/*
 * Keeps the enabled pathfinders in one list whose last entry is the active one, and runs each
 * one's scans and updates on its own graph with its own probe.
 */
#include "nav/Pathfinder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ResetRegistry.h"
#include "nav/PhysicsProbe.h"

namespace eng {

ENG_REGISTER(Pathfinder)

namespace {

// Enabled pathfinders, in the order they were enabled.
std::vector<Pathfinder*> enabled;

const bool kPathfinderReset = (ResetRegistry::Add(&Pathfinder::Reset), true);

}  // namespace

Pathfinder::Pathfinder() : probe_(std::make_unique<PhysicsProbe>()) {}

Pathfinder::~Pathfinder() {
  // Without this, Active could return a destroyed pathfinder.
  std::erase(enabled, this);
}

Pathfinder* Pathfinder::Active() {
  return enabled.empty() ? nullptr : enabled.back();
}

void Pathfinder::UpdateGraphs(const Bounds& bounds) {
  if (Pathfinder* active = Active()) active->UpdateGraph(bounds);
}

void Pathfinder::Scan() {
  graph_.Scan(grid, *probe_);
}

void Pathfinder::UpdateGraph(const Bounds& bounds) {
  graph_.Update(bounds, *probe_);
}

void Pathfinder::SetProbe(std::unique_ptr<GridProbe> probe) {
  if (probe) probe_ = std::move(probe);
}

void Pathfinder::OnEnable() {
  // Erasing first keeps one entry per pathfinder: enabling A, B, then A again leaves B, A, so A is
  // active.
  std::erase(enabled, this);
  enabled.push_back(this);
}

void Pathfinder::OnDisable() {
  std::erase(enabled, this);
}

void Pathfinder::Reset() {
  enabled.clear();
}

}  // namespace eng
