#pragma once

#include <vector>

#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "player/ILockable.h"
#include "player/Projectile.h"

// The triangle launcher's rocket. With targets locked before the shot it bursts, `splitDelay`
// seconds of real time after it leaves, into seekers born at its split positions, one per
// position, each chasing the target of its index (surplus positions chase the last target);
// half a second before, a warning sounds. Without targets it flies on as a plain projectile.
class SplittingProjectile : public Projectile {
  ENG_OBJECT(SplittingProjectile, Projectile)

 public:
  // The tween ids of the split and of the warning before it.
  static constexpr int kSplitTweenId = 1338;
  static constexpr int kPreSplitTweenId = 1339;
  // The warning comes this long before the split.
  static constexpr float kPreSplitLead = 0.5f;

  // Where the seekers are born, facing where they first fly.
  std::vector<eng::Ref<eng::Transform>> splitPositions;
  // The seeker template (a HomingProjectile).
  eng::AssetRef<eng::Template> childProjectile;
  float splitDelay = 1;
  // The locked targets, in lock order.
  std::vector<eng::Ref<ILockable>> enemies;

  // A copy of `targets`.
  void SetDestinations(const std::vector<eng::Ref<ILockable>>& targets) { enemies = targets; }
  // The split: nothing without targets; otherwise the split sound, the seekers, and the rocket
  // goes.
  void SelfDestruct();
  // The seekers, launched from the split positions with the rocket's damage, owner and gun.
  void SpawnProjectiles();
  void PlayPreDestructSound();

  static void Reflect(eng::TypeBuilder<SplittingProjectile>& t) {
    t.Field("splitPositions", &SplittingProjectile::splitPositions)
        .Field("childProjectile", &SplittingProjectile::childProjectile)
        .Field("splitDelay", &SplittingProjectile::splitDelay);
  }

 protected:
  void Start() override;
  void OnDestroy() override;
};
