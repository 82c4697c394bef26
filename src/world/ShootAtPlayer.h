#pragma once

#include "engine/Ref.h"
#include "math/Vector2.h"
#include "world/BaseBehaviour.h"

class IWeaponOwner;
class Player;

namespace eng {
class Transform;
}

// An armed actor aims at the player for ever and fires a random shot (its weapon owner chooses
// the kind) every interval drawn uniformly from [fireRate.x, fireRate.y] seconds. An interval of
// 0 stops the timer: a fireRate of (0, 0) aims and never fires. An actor without a weapon owner
// (a pedestrian) only takes the aiming state.
//
//   {"type": "ShootAtPlayer", "fireRate": [0.8, 2]}
class ShootAtPlayer : public BaseBehaviour {
  ENG_OBJECT(ShootAtPlayer, BaseBehaviour)

 public:
  eng::Vector2 fireRate{1, 3};

  // Restarts the timer and the first-step pose change on every start.
  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  bool IsFinalAction() override { return true; }
  // Draws a new interval.
  void ResetProgress();
  // Seconds left until the next shot.
  float Progress() const { return _progress; }

  static void Reflect(eng::TypeBuilder<ShootAtPlayer>& t) {
    t.Field("fireRate", &ShootAtPlayer::fireRate);
  }

 private:
  // The player's head, the player taken from the AI director while none is kept; none while there
  // is no player.
  eng::Transform* Target();

  float _progress = 0;
  eng::Ref<Player> _player;
  eng::Ref<IWeaponOwner> _owner;
  bool _firstUpate = false;
};
