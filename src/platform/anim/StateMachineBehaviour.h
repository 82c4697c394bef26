#pragma once

#include "engine/Serializable.h"

namespace eng {

class Animator;
struct AnimatorStateInfo;

// Code attached to states (or to a whole layer) of an animator controller. Content lists them by
// type name in a state's or layer's "behaviours"; each animator gets its own copies, so fields
// may hold per-animator state. Register derived types with ENG_REGISTER.
//
// Calls, during the animator's update: OnStateMachineEnter when the layer's state machine is
// entered (the animator's first update) - for behaviours on the layer; OnStateEnter when a state
// becomes current, OnStateUpdate once per update while it is current (after its clock moved),
// OnStateExit when it is left - for behaviours on that state and on its layer.
class StateMachineBehaviour : public Serializable {
  ENG_OBJECT(StateMachineBehaviour, Serializable)

 public:
  virtual void OnStateMachineEnter(Animator& animator, int layerIndex) {
    (void)animator;
    (void)layerIndex;
  }
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator;
    (void)state;
    (void)layerIndex;
  }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator;
    (void)state;
    (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator;
    (void)state;
    (void)layerIndex;
  }

 protected:
  StateMachineBehaviour() = default;
};

}  // namespace eng
