#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "anim/AnimatorController.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"

namespace eng {

// Where a layer's state machine stands.
struct AnimatorStateInfo {
  std::string name;  // empty for a layer without states
  float length = 0;  // seconds of the state's clip
  // Seconds into the state over its length, not wrapped (1.5 is halfway through the second
  // loop); 0 for a state of length 0.
  float normalizedTime = 0;
  float speed = 1;  // the state's speed times its speed parameter
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Runs the state machines of an AnimatorController for its object: parameters, states whose clips
// call animation events on the object's components, transitions, layers with weights, and the
// state-machine behaviours of the controller. Nothing is posed.
//
// Time: each frame, after routines and tweens, an enabled animator advances by the frame's
// scaled time (updateMode Normal), or by unscaled time (UnscaledTime), times `speed` (negative
// counts as 0). Events fire once each time the state's clock passes their time (every loop of a
// looping clip; at most kMaxLoopsPerUpdate passes in one update).
//
// Parameters: only those the controller declares exist. Setting an unknown name, or with the
// wrong kind, changes nothing (a warning the first time per name); reading one gives 0 or false.
// Without a controller every call is such a no-op.
//
// Disabling the animator (or deactivating its object) rewinds it: parameters and layer weights
// return to the controller's defaults, and the next update enters every layer's default state
// again.
class Animator : public Behaviour {
  ENG_OBJECT(Animator, Behaviour)

 public:
  enum class UpdateMode { Normal = 0, UnscaledTime = 2 };

  static constexpr int kMaxLoopsPerUpdate = 100;
  // Exit-time transitions one layer may take in one update.
  static constexpr int kMaxTransitionsPerUpdate = 8;

  Animator() = default;

  AnimatorController* Controller() const { return controller_.Get(); }
  // Starts over on `controller`: parameters at their defaults, every layer entering its default
  // state at the next update.
  void SetController(AnimatorController* controller);

  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // A trigger stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // A trigger reads as a bool (set or not).
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  UpdateMode GetUpdateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  int LayerCount() const;
  // -1 for a name the controller has no layer of.
  int GetLayerIndex(std::string_view name) const;
  // Empty for an index out of range.
  std::string GetLayerName(int layerIndex) const;
  // 0 for an index out of range.
  float GetLayerWeight(int layerIndex) const;
  // Clamped to 0..1. An index out of range (a missing layer, -1) and the first layer are left
  // alone.
  void SetLayerWeight(int layerIndex, float weight);

  // Switches the layer to the state at once (exit and enter calls run), at `normalizedTime`.
  // An unknown state or layer is logged and changes nothing.
  void Play(std::string_view stateName, int layerIndex = 0, float normalizedTime = 0);
  // The state the layer is in (its default state before the first update).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;

  // One update: `frameSeconds` of the frame, before `speed` (the animation system passes the
  // frame's time each frame).
  void Advance(float frameSeconds);

  static void Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller_)
        .Field("speed", &Animator::speed_)
        .Field("updateMode", &Animator::updateMode_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    const AnimatorParameter* def;
    float f;
    int i;
    bool b;
    uint64_t changed = 0;  // the values version its last change made
  };
  // A transition's names found once, at binding: its target state's index (-1 for an unknown
  // one) and each condition's parameter's index (-1 for an unknown one).
  struct TransitionRun {
    int target;
    std::vector<int> parameters;
  };
  struct StateRun {
    const AnimatorState* def;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<TransitionRun> transitions;
    // The index of the parameter its speed is multiplied by, found at binding (-1: none by that
    // name).
    int speedParameter = -1;
    // The parameters the conditions of the transitions that can leave it without exit time
    // read, its layer's any-state ones included: only a change to one of them can make one hold.
    std::vector<int> watched;
  };
  struct LayerRun {
    const AnimatorLayer* def;
    float weight;
    std::vector<StateRun> states;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<TransitionRun> anyTransitions;
    int current = -1;
    double time = 0;
    uint64_t serial = 0;  // changes with every state switch
    // The state serial and parameter version at which no condition transition held: until
    // either changes, none can.
    uint64_t quietSerial = 0;
    uint64_t quietValues = 0;
  };

  bool Bind() const;
  void Rewind() const;
  Parameter* Find(std::string_view name, AnimatorParameterType kind, bool warn);
  const Parameter* FindConst(std::string_view name) const;
  void Warn(std::string_view name, std::string_view why);
  TransitionRun Resolve(const AnimatorLayer& layer, const AnimatorTransition& t) const;
  int ParameterIndex(std::string_view name) const;
  bool Holds(const AnimatorTransition& t, const TransitionRun& run) const;
  void UseTriggers(const AnimatorTransition& t);
  // Writes a parameter's value; the version moves on only when the value differs.
  template <class V>
  void Store(Parameter& p, V Parameter::*slot, V value) {
    if (!(p.*slot == value)) p.changed = ++valuesVersion_;
    p.*slot = value;
  }
  // Whether a parameter the current state's condition transitions read changed after `version`.
  bool WatchedChanged(const LayerRun& layer, uint64_t version) const;
  double StateRate(const StateRun& state) const;
  AnimatorStateInfo InfoOf(const LayerRun& layer, int stateIndex) const;

  // Each returns false when a call out changed what the update was working on (another state,
  // controller, or the animator was switched off), so the update of that layer must stop.
  bool EnterMachine(size_t layer);
  bool Switch(size_t layer, int state, double time);
  bool StepLayer(size_t layer, double seconds);
  bool FireEvents(size_t layer, double from, double to, bool inclusive);
  bool CallBehaviours(size_t layer, int which);
  bool Unchanged(size_t layer, uint64_t bind, uint64_t serial) const;
  const AnimatorTransition* FindConditionTransition(const LayerRun& layer) const;
  const AnimatorTransition* FindExitTransition(const LayerRun& layer, double from, double to,
                                               double& at) const;
  void SendEvent(const AnimationEvent& event, const AnimatorState& state);

  AssetRef<AnimatorController> controller_;
  float speed_ = 1;
  UpdateMode updateMode_ = UpdateMode::Normal;

  // Run-time state of the bound controller; rebuilt when the controller changes.
  mutable const AnimatorController* bound_ = nullptr;
  mutable std::vector<Parameter> parameters_;
  // Each parameter's name to its index (the first of that name): the game sets parameters by
  // name many times a frame, and a character's controller has dozens.
  mutable std::unordered_map<std::string_view, int> parameterIndex_;
  mutable std::vector<LayerRun> layers_;
  mutable uint64_t bindSerial_ = 0;
  // Changes whenever a parameter takes another value.
  mutable uint64_t valuesVersion_ = 1;
  std::vector<std::string> warned_;
};

}  // namespace eng
