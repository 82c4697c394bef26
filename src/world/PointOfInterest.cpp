/*
 * Registers the point types and, when an exit reserved for an objective starts, spawns the shared
 * exit effect at its transform; without resources or an effect nothing appears.
 */
#include "world/PointOfInterest.h"

#include "core/GameResources.h"
#include "core/The.h"
#include "engine/Instantiate.h"
#include "world/CoverPoint.h"
#include "world/ExitPoint.h"

ENG_REGISTER(PointOfInterest)
ENG_REGISTER(CoverPoint)
ENG_REGISTER(ExitPoint)

void ExitPoint::Start() {
  if (!exclusiveToObjective) return;
  const GameResources* resources = The::Resources.Get();
  const eng::Template* effect = resources != nullptr ? resources->exitEffect.Get() : nullptr;
  if (effect != nullptr) eng::Instantiate(*effect, GetTransform());
}
