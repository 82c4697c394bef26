#pragma once

#include "engine/Ref.h"
#include "world/Shoot.h"

// The scripted volley aimed at the player: its one target is the AI director's player, taken when
// it is first aimed. From its second step on the actor holds the targeting pose.
class ShootAtPlayerV2 : public Shoot<Player> {
  ENG_OBJECT(ShootAtPlayerV2, Shoot<Player>)

 public:
  void GameUpdate(Actor& actor, float deltaTime) override;
  bool CanPredefineTargets() override { return false; }
  // The player's head; none while there is no player.
  eng::Transform* GetTarget() override;

 private:
  eng::Ref<Player> _player;
  bool _firstUpdate = false;
};
