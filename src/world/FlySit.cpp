/*
 * Seats a passenger for the flight and runs a nested shooter behaviour until the ride ends.
 */
#include "world/FlySit.h"

#include "world/Actor.h"

ENG_REGISTER(FlySit)

void FlySit::StartNext(Actor& actor) {
  Helicopter* h = heli.Get();
  if (h == nullptr || done) {
    done = true;
    return;
  }
  actor.TryToDrive(*h);
}

void FlySit::GameUpdate(Actor& actor, float deltaTime) {
  if (done || !canShoot || shooter == nullptr) return;
  if (actor.Mental() == Actor::MentalState::Calm &&
      actor.DriverMental() == Actor::MentalState::Calm)
    return;
  // The first alarmed update just starts the shooter; its own updates begin with the next one.
  if (!shooter->Started()) {
    shooter->StartNext(actor);
    return;
  }
  shooter->GameUpdate(actor, deltaTime);
}

void FlySit::OnPathFinished(Actor& actor) {
  const Helicopter* h = heli.Get();
  // A missing or unavailable helicopter also falls through to the exit.
  if (h != nullptr && h->IsVehicleAvailable() && h->InAir()) return;
  if (shooter != nullptr) shooter->Complete();
  actor.ExitVehicle();
  done = true;
}
