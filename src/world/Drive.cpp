/*
 * Hands the ride to the actor: boarding at the start, a driver check on each update, and leaving
 * when the path ends.
 */
#include "world/Drive.h"

#include "world/Actor.h"

ENG_REGISTER(Drive)

void Drive::StartNext(Actor& actor) {
  Vehicle* vehicle = car.Get();
  // Without a car the behaviour completes at once instead of waiting for a ride.
  if (vehicle == nullptr || done) {
    done = true;
    return;
  }
  actor.TryToDrive(*vehicle);
}

void Drive::GameUpdate(Actor& actor, float) {
  if (Vehicle* vehicle = car.Get(); vehicle != nullptr && !done) actor.CheckForDriver(*vehicle);
}

void Drive::OnPathFinished(Actor& actor) {
  actor.ExitVehicle();
}
