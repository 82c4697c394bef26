/*
 * Starting Wait zeroes its clock, which GameUpdate advances until it reaches the wait time;
 * IncreaseAlertState does its one step when it starts.
 */
#include "world/Wait.h"

#include "world/Actor.h"
#include "world/Alert.h"
#include "world/IncreaseAlertState.h"

ENG_REGISTER(Wait)
ENG_REGISTER(IncreaseAlertState)
ENG_REGISTER(Alert)

void Wait::StartNext(Actor& actor) {
  _progress = 0.0f;
  actor.SetFloatStand(animation);
  actor.SetAnimation(Character::AnimationType::Stand);
}

void Wait::GameUpdate(Actor&, float deltaTime) {
  if (_progress < time) _progress += deltaTime;
}

void IncreaseAlertState::StartNext(Actor& actor) {
  actor.IncreaseMentalState();
}
