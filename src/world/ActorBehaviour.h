#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "world/BaseBehaviour.h"

using BehaviourList = std::vector<std::unique_ptr<BaseBehaviour>>;

// The behaviour lists of an actor spot, one per mental state, as level content:
//
//   {"type": "ActorBehaviour", "initialAnimation": 5,
//    "calm": [{"type": "Wait", "animation": 5, "time": 3},
//             {"type": "ConditionalBehaviour", "condition": {"type": "EnemyHealth", "required":
//             0.5},
//              "actions": [{"type": "Wait", "time": 1}]}],
//    "confused": [{"type": "Alert", "wait": 1}],
//    "alert": [{"type": "IncreaseAlertState"}]}
//
// Each element names its class by type tag (BaseBehaviour::Registered()); an element of an
// unknown tag is logged with its place in the file and left out, the rest of the list kept.
// References to level objects ({"ref": "POI/Cover_2"}) that cannot be resolved read none.
//
// The behaviours that move, wait and react, with their keys and defaults (stand values are those
// of `stands`):
//   {"type": "Wait", "animation": 0, "time": 2}                 stands, then completes
//   {"type": "WalkAround", "waitTime": 2, "standAnimation": 0}  between the level's points, ever
//   {"type": "Patrol", "route": [behaviours...]}                 the route round and round, ever
//   {"type": "GoTo<Transform>", "position": {"ref": "POI/Point_1"}}, {"type": "GoTo<Vector3>",
//    "position": [x, y, z]}                                      completes when the path ends
//   {"type": "GoToCover", "predefinedCover": false, "cover": {"ref": "POI/Cover_1"}}
//                                                                completes in cover, aiming
//   {"type": "RunAway", "disappearIn": 1.5, "exitAnimation": 3, "findClosest": true,
//    "predefinedExit": false, "exit": {"ref": "POI/Exit_1"}}     to an exit, then escapes
//   {"type": "StartRunning"}, {"type": "StopRunning"}            from the next path on
//   {"type": "Interact", "interactables": [{"ref": "Props/Door"}]}
//   {"type": "Alert", "wait": 1}                                  first in "confused": a hold
//   {"type": "IncreaseAlertState"}                               on to the next mental state
//
// The vehicle behaviours (seat numbers: Auto 0, Driver 1, Passanger 2, Behind_Driver 3,
// Behind_Passanger 4):
//   {"type": "StartInVehicle", "car": {"ref": "Vehicles/Car_1"}, "seat": 1}
//                                                 first in "calm": seated from the first frame
//   {"type": "ReserveSeat", "vehicle": {"ref": "Vehicles/Car_1"}, "seat": 1}
//   {"type": "EnterVehicle", "car": {"ref": "Vehicles/Car_1"}}   walks to a seat, gets in
//   {"type": "Drive", "car": {"ref": "Vehicles/Car_1"}}          rides, out at the end
//   {"type": "EnterHeli", "helicopter": {"ref": "Vehicles/Heli_1"}, "pilot": false,
//    "selectedSeat": 0}
//   {"type": "Fly", "heli": {"ref": "Vehicles/Heli_1"}, "path": [{"ref": "Vehicles/P1"}],
//    "overrideSpeed": false, "speed": 5, "autoExit": false, "increaseAlert": false}
//   {"type": "FlySit", "heli": {"ref": "Vehicles/Heli_1"}, "canShoot": true,
//    "shooter": {"type": "ShootAtPlayerV2"}}                    a passenger, firing once alarmed
//   {"type": "FlyWait", "heli": {"ref": "Vehicles/Heli_1"}, "duration": 3, "setAngle": false,
//    "angle": 0}                                                 hovers
//   {"type": "IncreaseAlertHeli", "heli": {"ref": "Vehicles/Heli_1"}}
class ActorBehaviour : public eng::Behaviour {
  ENG_OBJECT(ActorBehaviour, eng::Behaviour)

 public:
  using Entry = std::pair<const char*, float>;
  // The animator's "Stand_Type" values offered to authors.
  static const std::vector<Entry> stands;
  // Its "Move_Type" values (running is 1).
  static const std::vector<Entry> movements;

  static constexpr const char* kListEmpty = "List is empty";
  static constexpr const char* kNotSetUp = "One of behaviours is not properly setup";
  static constexpr const char* kMissingGun =
      "One of behaviours is ShootAtPlayer, but enemy is missing gun";

  bool drawRoute = true;
  // Below 0: taken from the first calm behaviour.
  float initialAnimation = -1.0f;
  BehaviourList calm;
  BehaviourList confused;
  BehaviourList alert;

  // initialAnimation below 0 and a calm list: the first calm behaviour's stand value when it is a
  // Wait, else 0.
  void FixInitial();
  float GetInitialAnimation();
  bool Validate(const BehaviourList& list) const;
  // The first failing check's text, or empty.
  std::string ValidateMessage(const BehaviourList& list) const;
  std::string ValidateCalm() const { return ValidateMessage(calm); }
  std::string ValidateConfused() const { return ValidateMessage(confused); }
  std::string ValidateAlerted() const { return ValidateMessage(alert); }

  static void Reflect(eng::TypeBuilder<ActorBehaviour>& t) {
    t.Field("drawRoute", &ActorBehaviour::drawRoute)
        .Field("initialAnimation", &ActorBehaviour::initialAnimation)
        .Field("calm", &ActorBehaviour::calm)
        .Field("confused", &ActorBehaviour::confused)
        .Field("alert", &ActorBehaviour::alert);
  }

 private:
  // The component sits on an enemy spot that hands its enemy a gun.
  bool HasArmedSpot() const;
};
