#pragma once

#include "engine/Reflection.h"
#include "world/ShootingMode.h"
#include "world/Spot.h"

// Where the player may stand, next to the spot's PlayerCamera. A level may hold several, each
// under a group object of its own with what belongs to that view: the world picks the first that
// serves the level's mode and range and switches the other spots' groups off.
class PlayerSpot : public Spot {
  ENG_OBJECT(PlayerSpot, Spot)

 public:
  // The modes (flags) and the ranges (flags) the spot serves.
  ShootingMode mode = ShootingMode::Sniper;
  SniperShootingRange range = SniperShootingRange::Short;

  bool IsSniper() const { return HasFlag(mode, ShootingMode::Sniper); }

  // The object "player" under the spot: the registry's character in the default outfit on the
  // layer "Player", the Player with the level's mode, and the registry's sound zone.
  void Initialize(AIDirector* director, const World::LevelInfo& info) override;

  static void Reflect(eng::TypeBuilder<PlayerSpot>& t) {
    t.Field("mode", &PlayerSpot::mode).Field("range", &PlayerSpot::range);
  }
};
