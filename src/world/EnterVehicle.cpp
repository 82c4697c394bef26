#include "world/EnterVehicle.h"

ENG_REGISTER(EnterVehicle)

void EnterVehicle::StartNext(Actor& actor) {
  Vehicle* vehicle = car.Get();
  if (vehicle == nullptr || done) {
    done = true;
    return;
  }
  // A seat claimed earlier (ReserveSeat) is the one to walk to: taking another would leave the
  // first reserved for ever and the car waiting.
  Vehicle::SeatData* seat = ReservedOn(actor, *vehicle);
  if (seat == nullptr && vehicle->HasFreeSeats()) seat = vehicle->FindSeat(false);
  if (seat == nullptr) {
    done = true;
    return;
  }
  WalkTo(actor, *vehicle, *seat);
}
