/*
 * A missing helicopter still completes, and done blocks a repeated alert.
 */
#include "world/IncreaseAlertHeli.h"

ENG_REGISTER(IncreaseAlertHeli)

void IncreaseAlertHeli::StartNext(Actor&) {
  if (Helicopter* h = heli.Get(); h != nullptr && !done) h->IncreaseAlert();
  done = true;
}
