#pragma once

#include "anim/StateMachineBehaviour.h"

// Varies the animation of the state it sits on: a playback speed when the state is entered, a
// pose value and a chance on every update, and a pose value when its state machine is entered.
// "Randomizer" and "Speed_Randomizer" are floats, "Random_Chance" an int.
class Random_Anim_Generator : public eng::StateMachineBehaviour {
  ENG_OBJECT(Random_Anim_Generator, eng::StateMachineBehaviour)

 public:
  bool useEnterState = false;
  bool useUpdateState = false;

  void OnStateMachineEnter(eng::Animator& animator, int layerIndex) override;
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                    int layerIndex) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state,
                     int layerIndex) override;

  static void Reflect(eng::TypeBuilder<Random_Anim_Generator>& t) {
    t.Field("useEnterState", &Random_Anim_Generator::useEnterState)
        .Field("useUpdateState", &Random_Anim_Generator::useUpdateState);
  }
};
