#pragma once

#include "player/IWeaponOwner.h"
#include "world/Actor.h"

namespace test {

// An actor holding a gun: an enemy, or not, as the test says.
class GunHolder : public Actor, public IWeaponOwner {
  ENG_OBJECT(GunHolder, Actor)

 public:
  bool enemy = true;

  bool IsEnemy() const override { return enemy; }
  void Shoot() override {}
  void Shoot(Hit, const eng::Vector3&) override {}
  void AimAt(eng::Transform*) override {}
  void UpdateAim(eng::Transform*) override {}
};

}  // namespace test
