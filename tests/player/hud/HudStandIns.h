#pragma once

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "player/ITrackable.h"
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

// A tracked objective, as the drone's gem box is one.
class GemBox : public eng::Behaviour, public ITrackable {
  ENG_OBJECT(GemBox, eng::Behaviour)

 public:
  eng::Transform* GetReference() override { return GetTransform(); }
  eng::Sprite* GetTrackIcon() override { return icon; }
  eng::Sprite* icon = nullptr;
};

}  // namespace test
