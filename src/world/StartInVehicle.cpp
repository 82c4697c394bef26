/*
 * Seats the actor during initialisation: a vehicle that is missing, full or no longer alive
 * changes nothing, otherwise the found seat is reserved first and then entered.
 */
#include "world/StartInVehicle.h"

#include "world/Actor.h"
#include "world/Character.h"

ENG_REGISTER(StartInVehicle)

void StartInVehicle::Initialize(Actor& actor) {
  Vehicle* vehicle = car.Get();
  if (vehicle == nullptr || !vehicle->HasFreeSeats()) return;
  _seatData = vehicle->FindSeat(seat);
  if (_seatData == nullptr) return;
  actor.ReserveSeat(*vehicle, _seatData);
  actor.EnterVehicle(*vehicle, _seatData, false);
  actor.SetFloat(Character::float_seat_high, vehicle->higherSeat);
  actor.SetAnimation(Character::AnimationType::Stand);
}
