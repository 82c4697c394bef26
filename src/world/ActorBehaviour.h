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
};
