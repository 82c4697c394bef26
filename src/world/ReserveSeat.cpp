/*
 * Finds a seat and passes it to the actor unless already done.
 */
#include "world/ReserveSeat.h"

#include "world/Actor.h"

ENG_REGISTER(ReserveSeat)

void ReserveSeat::StartNext(Actor& actor) {
  if (Vehicle* v = vehicle.Get(); v != nullptr && !done) actor.ReserveSeat(*v, v->FindSeat(seat));
  done = true;
}
