#pragma once

#include "world/BaseBehaviour.h"
#include "world/Vehicle.h"

// What the behaviours that walk an actor to a vehicle seat and get it in share: the actor walks to
// the seat it reserved and gets in (door and enter animation) when its path ends less than a unit
// from the seat, measured along the ground. A vehicle lost on the way (gone or destroyed) stops
// the actor and completes the behaviour; a path ending farther away leaves the behaviour current.
class EnterSeat : public BaseBehaviour {
  ENG_OBJECT(EnterSeat, BaseBehaviour)

 public:
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return Ride() != nullptr; }

 protected:
  EnterSeat() = default;

  // The vehicle to get into; null when unset or gone.
  virtual Vehicle* Ride() const = 0;
  // Reserves the seat (unless the actor already holds it) and walks the actor to it.
  void WalkTo(Actor& actor, Vehicle& vehicle, Vehicle::SeatData& seat);
  // The seat the actor has reserved on this vehicle; null when it holds none there.
  static Vehicle::SeatData* ReservedOn(const Actor& actor, const Vehicle& vehicle);

  // One of the vehicle's own records, valid while the vehicle lives.
  Vehicle::SeatData* _seat = nullptr;
};
