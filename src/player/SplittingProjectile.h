#pragma once

#include <vector>

#include "engine/Ref.h"
#include "player/ILockable.h"
#include "player/Projectile.h"

// The triangle launcher's rocket, which bursts into seekers aimed at the targets locked before
// the shot. For now it carries those targets; without any it flies as a plain projectile. The
// split grows here.
class SplittingProjectile : public Projectile {
  ENG_OBJECT(SplittingProjectile, Projectile)

 public:
  // The locked targets, in lock order.
  std::vector<eng::Ref<ILockable>> enemies;

  // A copy of `targets`.
  void SetDestinations(const std::vector<eng::Ref<ILockable>>& targets) { enemies = targets; }
};
