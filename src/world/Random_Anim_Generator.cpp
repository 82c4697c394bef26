/*
 * Writes random numbers into animator parameters from three state callbacks. Entering the state
 * machine writes whatever the flags say, while the state's enter and update writes each need their
 * own flag.
 */
#include "world/Random_Anim_Generator.h"

#include "anim/Animator.h"
#include "engine/Random.h"

ENG_REGISTER(Random_Anim_Generator)

void Random_Anim_Generator::OnStateMachineEnter(eng::Animator& animator, int) {
  // A whole number, but written to the same float parameter the updates write.
  animator.SetFloat("Randomizer", static_cast<float>(eng::Random::Range(1, 100)));
}

void Random_Anim_Generator::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&,
                                         int) {
  if (useEnterState) animator.SetFloat("Speed_Randomizer", eng::Random::Range(0.8f, 1.5f));
}

void Random_Anim_Generator::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&,
                                          int) {
  if (!useUpdateState) return;
  // Drawn anew on every update, so the value jumps between steps instead of easing.
  animator.SetFloat("Randomizer", eng::Random::Range(0.2f, 2.0f));
  animator.SetInteger("Random_Chance", eng::Random::Range(1, 1000));
}
