#pragma once

#include "engine/Ref.h"
#include "world/EnterSeat.h"

// Walks to a free seat of the car, the driver seat first (or to the seat the actor reserved
// earlier on it), and gets in; with no seat to take it completes at once.
//
//   {"type": "EnterVehicle", "car": {"ref": "Vehicles/Car_1"}}
class EnterVehicle : public EnterSeat {
  ENG_OBJECT(EnterVehicle, EnterSeat)

 public:
  eng::Ref<Vehicle> car;

  void StartNext(Actor& actor) override;

  static void Reflect(eng::TypeBuilder<EnterVehicle>& t) { t.Field("car", &EnterVehicle::car); }

 protected:
  Vehicle* Ride() const override { return car.Get(); }
};
