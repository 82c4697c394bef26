/*
 * Forwards enabling to Lifecycle and routines to RoutineScheduler, with this component as their
 * owner.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/RoutineScheduler.h"

namespace eng {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored first, so Enabled() already answers with the new value while Lifecycle handles the
  // change.
  enabled_ = enabled;
  Lifecycle::SetComponentEnabled(this, enabled);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return RoutineHandle{RoutineScheduler::Start(this, routine.Release())};
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (handle) RoutineScheduler::Stop(handle.id);
}

void Behaviour::StopAllRoutines() {
  RoutineScheduler::StopOwnedBy(this);
}

}  // namespace eng
