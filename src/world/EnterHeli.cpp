/*
 * Chooses a seat and passes it to the inherited WalkTo; EnterSeat then handles the arrival or the
 * loss of the helicopter.
 */
#include "world/EnterHeli.h"

ENG_REGISTER(EnterHeli)

void EnterHeli::StartNext(Actor& actor) {
  Helicopter* heli = helicopter.Get();
  if (heli == nullptr || done) {
    done = true;
    return;
  }
  // A reservation wins even over selectedSeat, and is honoured when no seat is free.
  if (Vehicle::SeatData* reserved = ReservedOn(actor, *heli)) {
    WalkTo(actor, *heli, *reserved);
    return;
  }
  if (!heli->HasFreeSeats()) {
    done = true;
    return;
  }
  Vehicle::SeatData* seat =
      selectedSeat != Vehicle::Seats::Auto ? heli->FindSeat(selectedSeat) : heli->FindSeat(!pilot);
  // No seat: the behaviour stays current, the actor where it stands.
  if (seat != nullptr) WalkTo(actor, *heli, *seat);
}
