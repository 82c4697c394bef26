/*
 * Counts a hover down: a duration of 3 with steps of 0.5 completes on the sixth.
 */
#include "world/FlyWait.h"

ENG_REGISTER(FlyWait)

void FlyWait::StartNext(Actor&) {
  _progress = duration;
  Helicopter* h = heli.Get();
  if (setAngle && h != nullptr) h->SetLookDirection(angle);
}

void FlyWait::GameUpdate(Actor&, float deltaTime) {
  if (_progress > 0) _progress -= deltaTime;
  if (_progress <= 0) done = true;
}
