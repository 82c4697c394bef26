/*
 * Turns the actor's running off and finishes in the same call.
 */
#include "world/StopRunning.h"

#include "world/Actor.h"

ENG_REGISTER(StopRunning)

void StopRunning::StartNext(Actor& actor) {
  actor.SetToRun(false);
  done = true;
}
