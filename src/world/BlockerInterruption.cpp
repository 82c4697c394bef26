/*
 * Raises the blocker flag at once and fires the interruption's trigger after a short random delay;
 * Finish lowers the flag on the actor given at construction.
 */
#include "world/BlockerInterruption.h"

#include "engine/Random.h"
#include "tween/Tweens.h"
#include "world/Actor.h"

BlockerInterruption::BlockerInterruption(Actor& actor, float waitTime, std::string animation)
    : Interruption(waitTime, std::move(animation)), _actor(&actor) {}

void BlockerInterruption::Play(Actor& actor) {
  if (::Character* character = actor.GetCharacter())
    character->SetBool(Character::bool_blocker, true);
  // The call holds the actor weakly and dies with it.
  eng::Ref<Actor> target(&actor);
  // Copied, so the delayed call does not reach back into this interruption, which may be gone by
  // then.
  const std::string name = trigger;
  eng::Tweens::DelayedCall(
      eng::Random::Range(0.01f, 0.2f),
      [target, name] {
        if (Actor* a = target.Get()) a->SetTrigger(name);
      },
      true)
      .SetTarget(&actor);
}

void BlockerInterruption::Finish(Actor& actor) {
  // The flag is skipped when the stored actor is gone, but the base still finishes.
  if (Actor* a = _actor.Get()) {
    if (::Character* character = a->GetCharacter())
      character->SetBool(Character::bool_blocker, false);
  }
  Interruption::Finish(actor);
}
