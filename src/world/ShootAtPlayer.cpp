/*
 * Keeps an actor's weapon on the player and fires on a random countdown. StartNext stores the
 * weapon owner that every later step needs, and GameUpdate aims first, then counts down, so each
 * shot follows a fresh aim.
 */
#include "world/ShootAtPlayer.h"

#include "core/The.h"
#include "engine/Random.h"
#include "player/IWeaponOwner.h"
#include "player/Player.h"
#include "world/AIDirector.h"
#include "world/Actor.h"

ENG_REGISTER(ShootAtPlayer)

void ShootAtPlayer::StartNext(Actor& actor) {
  _firstUpate = false;
  _owner = dynamic_cast<IWeaponOwner*>(&actor);
  ResetProgress();
  actor.UpdateState(Actor::State::Aiming);
  actor.SetFloatStand(0);
  IWeaponOwner* owner = _owner.Get();
  if (eng::Transform* target = Target(); owner != nullptr && target != nullptr)
    owner->AimAt(target);
}

void ShootAtPlayer::GameUpdate(Actor& actor, float deltaTime) {
  IWeaponOwner* owner = _owner.Get();
  if (owner == nullptr) return;
  if (!_firstUpate) {
    actor.SetAnimation(Character::AnimationType::Targeting);
    _firstUpate = true;
  }
  eng::Transform* target = Target();
  if (target == nullptr) return;
  owner->UpdateAim(target);
  if (_progress <= 0) return;
  // Time past zero is dropped: 0.01 left and a step of 0.03 fire once, and the next interval
  // starts at its full drawn length.
  _progress -= deltaTime;
  // Reaching 0 exactly fires too: a countdown left at 0 would never run again.
  if (_progress <= 0) {
    owner->Shoot();
    ResetProgress();
  }
}

void ShootAtPlayer::ResetProgress() {
  _progress = eng::Random::Range(fireRate.x, fireRate.y);
}

eng::Transform* ShootAtPlayer::Target() {
  // Looked up again on each call until a player exists, so the behaviour may start before the
  // player does.
  if (!_player) {
    if (const AIDirector* director = The::Director.Get()) _player = director->GetPlayer();
  }
  Player* player = _player.Get();
  return player != nullptr ? player->GetTarget() : nullptr;
}
