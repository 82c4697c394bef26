#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Vehicle.h"

// Rides the car: the driver's start switches the engine on (a car that waits for no driver is
// left at once); the ride completes once the actor is out, after the car arrived or made everyone
// leave, or when the car no longer waits for its driver.
//
//   {"type": "Drive", "car": {"ref": "Vehicles/Car_1"}}
class Drive : public BaseBehaviour {
  ENG_OBJECT(Drive, BaseBehaviour)

 public:
  eng::Ref<Vehicle> car;

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(car); }
  bool IsDrive() const override { return true; }

  static void Reflect(eng::TypeBuilder<Drive>& t) { t.Field("car", &Drive::car); }
};
