/*
 * Carries an actor from a chosen seat to sitting in it. WalkTo stores the seat and starts the
 * walk, GameUpdate gives up if the vehicle is lost meanwhile, and OnPathFinished boards. Both end
 * by setting done, which turns later calls into no-ops.
 */
#include "world/EnterSeat.h"

#include "engine/Transform.h"
#include "world/Actor.h"
#include "world/VehicleDriver.h"

ENG_REGISTER(EnterSeat)

namespace {

// How near the path must end to the seat (along the ground) for the actor to get in.
constexpr float kReach = 1;

}  // namespace

Vehicle::SeatData* EnterSeat::ReservedOn(const Actor& actor, const Vehicle& vehicle) {
  const VehicleDriver* link = actor.GetDriver().get();
  // A reservation on another vehicle counts as none here.
  if (link == nullptr || link->GetVehicle() != &vehicle) return nullptr;
  return actor.GetSeatReserved();
}

void EnterSeat::WalkTo(Actor& actor, Vehicle& vehicle, Vehicle::SeatData& seat) {
  _seat = &seat;
  if (ReservedOn(actor, vehicle) != &seat) actor.ReserveSeat(vehicle, &seat);
  const eng::Transform* place = seat.seat.Get();
  actor.MoveTo(place != nullptr ? place->Position() : vehicle.GetTransform()->Position());
}

void EnterSeat::GameUpdate(Actor& actor, float) {
  if (done) return;
  const Vehicle* vehicle = Ride();
  if (vehicle != nullptr && vehicle->IsVehicleAvailable()) return;
  actor.Stop();
  done = true;
}

void EnterSeat::OnPathFinished(Actor& actor) {
  Vehicle* vehicle = Ride();
  if (done || vehicle == nullptr || _seat == nullptr) return;
  const eng::Transform* place = _seat->seat.Get();
  eng::Vector3 apart =
      (place != nullptr ? place->Position() : vehicle->GetTransform()->Position()) -
      actor.GetTransform()->Position();
  // Height is dropped: a seat 1.2 up and 0.5 away is 1.3 off in space, yet within reach.
  apart.y = 0;
  if (apart.Magnitude() >= kReach) return;
  actor.EnterVehicle(*vehicle, _seat, true);
  done = true;
}
