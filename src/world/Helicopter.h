#pragma once

#include <vector>

#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "physics/Collider.h"
#include "player/ILockable.h"
#include "world/FlyingObject.h"
#include "world/Health.h"

// The flying object of the levels: it takes hits to its `life`, smokes when damaged and is shot
// down at 0; its intact collider gives way to the wreck's colliders as it goes down, and the
// crash (on touching the ground, or 3 s after it was killed) turns `toRb` into heavy debris. Its
// take-off spot becomes walkable again 3 s after it left. Riders never leave it in the air.
class Helicopter : public FlyingObject, public ILockable {
  ENG_OBJECT(Helicopter, FlyingObject)

 public:
  int life = 200;
  // The smoke holder; its first child is the smoke.
  eng::Ref<eng::Transform> smokeEffect;
  float smokeMultiplier = 5;
  // The intact body's collider; the other colliders below it are the wreck's.
  eng::Ref<eng::Collider> mainCollider;
  // Parts that turn into heavy debris in the crash.
  std::vector<eng::Ref<eng::GameObject>> toRb;
  eng::AssetRef<SoundEffect> crashSound;

  const Health& GetHealth() const { return _health; }

  bool ShouldLeaveWhileDrive() const override { return !inAir; }
  void OnHit(const ProjectileHitData& data) override;
  void OnKilled() override;
  void Crash() override;
  void ToggleSmoke(bool active);
  // A little above its position: where lock-on aims.
  eng::Vector3 ReturnTarget() override;
  bool AliveCheck() override { return _alive; }

  static void Reflect(eng::TypeBuilder<Helicopter>& t) {
    t.Field("life", &Helicopter::life)
        .Field("smokeEffect", &Helicopter::smokeEffect)
        .Field("smokeMultiplier", &Helicopter::smokeMultiplier)
        .Field("mainCollider", &Helicopter::mainCollider)
        .Field("toRb", &Helicopter::toRb)
        .Field("crashSound", &Helicopter::crashSound);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnWentUp(const std::function<void()>& afterUp) override;

 private:
  Health _health;
};
