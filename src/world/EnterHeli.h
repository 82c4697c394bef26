#pragma once

#include "engine/Ref.h"
#include "world/EnterSeat.h"
#include "world/Helicopter.h"

// Walks to a seat of the helicopter and gets in: the seat the actor reserved earlier, else the
// wanted seat, else the first free one (a pilot takes the driver seat first). With no free seat it
// completes at once.
//
//   {"type": "EnterHeli", "helicopter": {"ref": "Vehicles/Helicopter_1"}, "pilot": true}
class EnterHeli : public EnterSeat {
  ENG_OBJECT(EnterHeli, EnterSeat)

 public:
  eng::Ref<Helicopter> helicopter;
  // The actor flies the helicopter.
  bool pilot = false;
  // Auto lets the helicopter choose.
  Vehicle::Seats selectedSeat = Vehicle::Seats::Auto;

  void StartNext(Actor& actor) override;

  static void Reflect(eng::TypeBuilder<EnterHeli>& t) {
    t.Field("helicopter", &EnterHeli::helicopter)
        .Field("pilot", &EnterHeli::pilot)
        .Field("selectedSeat", &EnterHeli::selectedSeat);
  }

 protected:
  Vehicle* Ride() const override { return helicopter.Get(); }
};
