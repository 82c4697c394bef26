/*
 * Turns the actor's running on and finishes in the same call.
 */
#include "world/StartRunning.h"

#include "world/Actor.h"

ENG_REGISTER(StartRunning)

void StartRunning::StartNext(Actor& actor) {
  actor.SetToRun(true);
  done = true;
}
