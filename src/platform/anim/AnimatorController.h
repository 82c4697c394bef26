#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/AnimationClip.h"
#include "anim/StateMachineBehaviour.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"

namespace eng {

// Parameter kinds and condition modes are written by name in content ("Bool", "Greater").
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct Serializer<AnimatorParameterType> {
  static bool Read(AnimatorParameterType& v, const Json& j, ReadContext& ctx);
  static void Write(const AnimatorParameterType& v, Json& j, WriteContext& ctx);
};
template <>
struct Serializer<AnimatorConditionMode> {
  static bool Read(AnimatorConditionMode& v, const Json& j, ReadContext& ctx);
  static void Write(const AnimatorConditionMode& v, Json& j, WriteContext& ctx);
};

// {"name": "Move_Type", "kind": "Float", "defaultFloat": 0}; triggers start unset.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType kind = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  static void Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("kind", &AnimatorParameter::kind)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

// If / IfNot test a bool or trigger; Greater / Less a float or int against `threshold`; Equals /
// NotEqual an int (or float). {"parameter": "Shoot"} is a trigger or bool that must be set.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  static void Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
  }
};

// A way out of a state (or of any state). Without an exit time it is taken in the first update in
// which all its conditions hold; with one, when the state's normalized time passes `exitTime`
// while they hold (below 1, at that point of every loop). Triggers that a taken transition tested
// are used up. A transition switches at once; there are no blends.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  // For any-state transitions: may it restart the state that is already current.
  bool canTransitionToSelf = true;

  static void Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  }
};

// A state plays its clip (none: a state of length 0) at `speed`, times the float parameter
// `speedParameter` when one is named.
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1;
  std::string speedParameter;
  std::vector<AnimatorTransition> transitions;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

  // Seconds of the clip, 0 without one.
  float Length() const;
  bool Loop() const;

  static void Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions)
        .Field("behaviours", &AnimatorState::behaviours);
  }
};

// One state machine with a blend weight (the first layer always weighs 1). `defaultState` empty
// means the first state. Any-state transitions are tested before the current state's own.
struct AnimatorLayer {
  std::string name;
  float defaultWeight = 0;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;

  // -1 when the layer has no state of that name.
  int FindState(std::string_view stateName) const;
  // The index of the default state; -1 for a layer without states.
  int DefaultStateIndex() const;

  static void Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("defaultWeight", &AnimatorLayer::defaultWeight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions)
        .Field("behaviours", &AnimatorLayer::behaviours);
  }
};

// The state machines an Animator runs, from content:
//   {"type": "AnimatorController",
//    "parameters": [{"name": "Shoot", "kind": "Trigger"}, {"name": "Move", "kind": "Bool"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
//       {"name": "Idle", "clip": "Anim/Idle", "transitions": [
//          {"to": "Shoot", "conditions": [{"parameter": "Shoot"}]}]},
//       {"name": "Shoot", "clip": "Anim/Shoot", "transitions": [
//          {"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]}
class AnimatorController : public Asset {
  ENG_OBJECT(AnimatorController, Asset)

 public:
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  // Null when there is none of that name.
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // What would make the controller misbehave: conditions on unknown parameters or with a mode
  // that does not fit their kind, transitions to unknown states or with neither a condition nor
  // an exit time (such a transition is never taken), unknown default states, unknown speed
  // parameters. Empty when sound.
  std::vector<std::string> Problems() const;
  // Logs the problems as errors, the first time it is called for this controller.
  void LogProblemsOnce() const;

  static void Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters_)
        .Field("layers", &AnimatorController::layers_);
  }

 private:
  AnimatorController() = default;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  mutable bool problemsLogged_ = false;
};

}  // namespace eng
