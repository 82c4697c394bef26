#pragma once

#include <cstdint>

#include "math/Vector3.h"

namespace eng {
class Transform;
}

// How an enemy's shot is meant to land: a miss off to the side of the target, a hit, or a shot
// that may pass close to people without hitting them.
enum class Hit : int32_t { MissVector = 0, Hit = 1, Miss = 2 };

// An enemy that holds a gun; its projectiles carry it as their source. The player's shots have
// none.
class IWeaponOwner {
 public:
  virtual ~IWeaponOwner() = default;
  virtual void Shoot() = 0;
  // A shot of that kind; a miss lands within `missRange` of the target.
  virtual void Shoot(Hit hit, const eng::Vector3& missRange) = 0;
  virtual void AimAt(eng::Transform* target) = 0;
  virtual void UpdateAim(eng::Transform* target) = 0;
};
