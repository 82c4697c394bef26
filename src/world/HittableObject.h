#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "player/IHittable.h"

// A prop that shows where it is hit (sparks off a sign, splinters off a plank) and stops the
// shot unless told otherwise. It needs a kinematic body for shots to find it.
class HittableObject : public eng::Behaviour, public IHittable {
  ENG_OBJECT(HittableObject, eng::Behaviour)

 public:
  // Seconds the hit effect stays.
  static constexpr float kHitEffectLife = 5;

  bool destroysProjectile = true;
  // Made at the hit point, unturned; none shows nothing.
  eng::AssetRef<eng::Template> hitEffect;

  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return destroysProjectile; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return false; }

  static void Reflect(eng::TypeBuilder<HittableObject>& t) {
    t.Field("destroysProjectile", &HittableObject::destroysProjectile)
        .Field("hitEffect", &HittableObject::hitEffect);
  }
};
