/*
 * Keeps the hold timer that subclasses build on, and passes their trigger pulls to the controls.
 */
#include "player/ShootControls.h"

#include "core/The.h"
#include "core/util/MiscExtensions.h"
#include "engine/Time.h"
#include "player/Controls.h"

void ShootControls::SetShootDelay(Gun*, float delay) {
  _delay = delay;
}

void ShootControls::Reset() {
  _delayProgress = 0;
  _holding = false;
}

bool ShootControls::UpdateDelay(float delta) {
  if (!IsAfteDelay()) _delayProgress += delta;
  return IsAfteDelay();
}

bool ShootControls::Allowed(bool canShoot) {
  // Stopped time returns before the Reset, so a pause keeps the hold built up so far.
  if (MiscExtensions::Approx(eng::Time::timeScale, 0)) return false;
  if (!canShoot) Reset();
  return canShoot;
}

void ShootControls::Fire() {
  if (Controls* controls = The::Controls.Get()) controls->TryToShoot();
}
