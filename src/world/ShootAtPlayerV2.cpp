/*
 * Runs the base volley against the player and sets the targeting pose after the base step.
 */
#include "world/ShootAtPlayerV2.h"

#include "core/The.h"
#include "world/AIDirector.h"

ENG_REGISTER(ShootAtPlayerV2)

void ShootAtPlayerV2::GameUpdate(Actor& actor, float deltaTime) {
  Shoot<Player>::GameUpdate(actor, deltaTime);
  if (_firstUpdate) actor.SetAnimation(Character::AnimationType::Targeting);
  _firstUpdate = true;
}

eng::Transform* ShootAtPlayerV2::GetTarget() {
  if (!_player) {
    const AIDirector* director = The::Director.Get();
    Player* player = director != nullptr ? director->GetPlayer() : nullptr;
    if (player == nullptr) return nullptr;
    _player = player;
    // The base counts turns and passes by this list and takes no turn while it is empty; with one
    // entry, each shot is a full pass.
    targets.assign(1, _player);
  }
  return _player->GetTarget();
}
