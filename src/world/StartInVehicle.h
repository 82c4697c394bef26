#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Vehicle.h"

// Seats the actor in its vehicle from the level's first frame, without the door or the enter
// animation. It works only as the first behaviour of the calm list (the one the actor
// initialises); with no seat to take the actor stays where its spot put it.
//
//   {"type": "StartInVehicle", "car": {"ref": "Vehicles/Car_1"}, "seat": 1}
class StartInVehicle : public BaseBehaviour {
  ENG_OBJECT(StartInVehicle, BaseBehaviour)

 public:
  eng::Ref<Vehicle> car;
  Vehicle::Seats seat = Vehicle::Seats::Driver;

  void Initialize(Actor& actor) override;
  void StartNext(Actor&) override { done = true; }
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(car); }

  static void Reflect(eng::TypeBuilder<StartInVehicle>& t) {
    t.Field("car", &StartInVehicle::car).Field("seat", &StartInVehicle::seat);
  }

 private:
  // One of the vehicle's own records, valid while the vehicle lives.
  Vehicle::SeatData* _seatData = nullptr;
};
