#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Helicopter.h"

// The pilot hovers for `duration` seconds, turning the helicopter to the yaw `angle` first with
// `setAngle`. A duration of 0 or less completes at the first step.
//
//   {"type": "FlyWait", "heli": {"ref": "Vehicles/Helicopter_1"}, "duration": 3,
//    "setAngle": true, "angle": 90}
class FlyWait : public BaseBehaviour {
  ENG_OBJECT(FlyWait, BaseBehaviour)

 public:
  eng::Ref<Helicopter> heli;
  float duration = 3;
  bool setAngle = false;
  // Degrees of yaw.
  float angle = 0;

  // Seconds left.
  float Progress() const { return _progress; }

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(heli); }

  static void Reflect(eng::TypeBuilder<FlyWait>& t) {
    t.Field("heli", &FlyWait::heli)
        .Field("duration", &FlyWait::duration)
        .Field("setAngle", &FlyWait::setAngle)
        .Field("angle", &FlyWait::angle);
  }

 private:
  float _progress = 0;
};
