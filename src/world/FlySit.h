#pragma once

#include <memory>

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/Helicopter.h"
#include "world/ShootAtPlayerV2.h"

// A passenger's ride: it sits through the flight and, once alarmed (its mental state or the one
// counted while seated above Calm), fires its shooter's volley at the player from the seat. It
// ignores arrivals in the air; when the helicopter has landed or is destroyed it stops shooting,
// gets out and completes.
//
//   {"type": "FlySit", "heli": {"ref": "Vehicles/Helicopter_1"}, "canShoot": true,
//    "shooter": {"type": "ShootAtPlayerV2", "delay": 1, "betweenShots": 2, "shots": [2, 1]}}
class FlySit : public BaseBehaviour {
  ENG_OBJECT(FlySit, BaseBehaviour)

 public:
  eng::Ref<Helicopter> heli;
  bool canShoot = true;
  // Keeps its shot counter for the whole level.
  std::unique_ptr<ShootAtPlayerV2> shooter = std::make_unique<ShootAtPlayerV2>();

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsCompleted() override { return done; }
  bool IsValid() override { return static_cast<bool>(heli); }

  static void Reflect(eng::TypeBuilder<FlySit>& t) {
    t.Field("heli", &FlySit::heli)
        .Field("canShoot", &FlySit::canShoot)
        .Field("shooter", &FlySit::shooter);
  }
};
