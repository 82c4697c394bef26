#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "world/BaseBehaviour.h"
#include "world/Helicopter.h"

// The pilot flies the helicopter along `path` (taking off first when it stands on the ground);
// it completes when the flight ends, and with `autoExit` the helicopter lands there and the
// pilot gets out. Without it the helicopter hovers and the next behaviour (another Fly, a
// FlyWait) goes on.
//
//   {"type": "Fly", "heli": {"ref": "Vehicles/Helicopter_1"},
//    "path": [{"ref": "Vehicles/Helicopter_1_Path/P1"}], "overrideSpeed": true, "speed": 5,
//    "autoExit": false, "increaseAlert": false}
class Fly : public BaseBehaviour {
  ENG_OBJECT(Fly, BaseBehaviour)

 public:
  eng::Ref<Helicopter> heli;
  std::vector<eng::Ref<eng::Transform>> path;
  // Give the helicopter `speed` (units per second).
  bool overrideSpeed = false;
  float speed = 5;
  // Land and leave at the end of the path.
  bool autoExit = false;
  // Raise everyone aboard one mental step on start.
  bool increaseAlert = false;

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(heli); }
  // The route goes on from the path's end.
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition,
                          const eng::Color& defaultColor) override;

  static void Reflect(eng::TypeBuilder<Fly>& t) {
    t.Field("heli", &Fly::heli)
        .Field("path", &Fly::path)
        .Field("overrideSpeed", &Fly::overrideSpeed)
        .Field("speed", &Fly::speed)
        .Field("autoExit", &Fly::autoExit)
        .Field("increaseAlert", &Fly::increaseAlert)
        .Rule("speed above 0 when it overrides the helicopter's",
              [](const Fly& f) { return !f.overrideSpeed || f.speed > 0; });
  }
};
