#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Vehicle.h"

// Claims a seat early, so that the vehicle waits for the actor (its later EnterVehicle or
// EnterHeli walks to that seat); completes at once.
//
//   {"type": "ReserveSeat", "vehicle": {"ref": "Vehicles/Car_1"}, "seat": 2}
class ReserveSeat : public BaseBehaviour {
  ENG_OBJECT(ReserveSeat, BaseBehaviour)

 public:
  eng::Ref<Vehicle> vehicle;
  Vehicle::Seats seat = Vehicle::Seats::Driver;

  void StartNext(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(vehicle); }

  static void Reflect(eng::TypeBuilder<ReserveSeat>& t) {
    t.Field("vehicle", &ReserveSeat::vehicle).Field("seat", &ReserveSeat::seat);
  }
};
