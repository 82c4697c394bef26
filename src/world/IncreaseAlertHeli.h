#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Helicopter.h"

// Raises everyone seated aboard one mental step; completes at once.
//
//   {"type": "IncreaseAlertHeli", "heli": {"ref": "Vehicles/Helicopter_1"}}
class IncreaseAlertHeli : public BaseBehaviour {
  ENG_OBJECT(IncreaseAlertHeli, BaseBehaviour)

 public:
  eng::Ref<Helicopter> heli;

  void StartNext(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(heli); }

  static void Reflect(eng::TypeBuilder<IncreaseAlertHeli>& t) {
    t.Field("heli", &IncreaseAlertHeli::heli);
  }
};
