/*
 * Plays a trigger, adds up update times and then finishes: 0.5 seconds in steps of 0.2 end on the
 * third update.
 */
#include "world/Interruption.h"

#include "world/Actor.h"

void Interruption::Play(Actor& actor) {
  actor.SetTrigger(trigger);
}

void Interruption::Update(float deltaTime, Actor& actor) {
  if (done) return;
  _progress += deltaTime;
  if (_time <= _progress) Finish(actor);
}

void Interruption::Finish(Actor& actor) {
  done = true;
  actor.SetTrigger(Character::trigger_change_state);
}
