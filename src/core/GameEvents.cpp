/*
 * Empties the listener lists of the event bus on a process reset; registering the reset during
 * static initialisation means no caller has to arrange it.
 */
#include "core/GameEvents.h"

#include "engine/ResetRegistry.h"

namespace {
const bool kGameEventsReset = (eng::ResetRegistry::Add(&GameEvents::Reset), true);
}  // namespace

void GameEvents::Reset() {
  // An event added to the bus needs its own line here, or its listeners outlive the reset.
  onHit.Clear();
  onActorKilled.Clear();
  onActorCreated.Clear();
  onEnemyCreated.Clear();
  onPlayerCreated.Clear();
  onWeaponUpdated.Clear();
  onPlayerKilled.Clear();
  onPlayerHit.Clear();
  onActorEscaped.Clear();
  onGameStatusChanged.Clear();
  onGameReady.Clear();
  onExplosion.Clear();
  onReloaded.Clear();
  onObjectivesUpdated.Clear();
  onAdWatched.Clear();
  onHumanTakeDamage.Clear();
  onSlowMo.Clear();
  onTrackableCreated.Clear();
  onTrackableDestroyed.Clear();
  onSoundChanged.Clear();
}
