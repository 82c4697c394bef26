#pragma once

#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "player/ProjectileHitEffect.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

// A crossbow bolt: where it ends it stops being a projectile and stays a physical object. In a
// person it sticks in the body part it hit and moves with it; on anything else it drops from the
// surface (with an effect template), or stays where it hit (without one). The first hittable hit
// ends it.
class ArrowHitEffect : public ProjectileHitEffect {
  ENG_OBJECT(ArrowHitEffect, ProjectileHitEffect)

 public:
  // The bolt's solid collider, switched on when it falls.
  eng::Ref<eng::Collider> arrowCollider;
  eng::AssetRef<SoundEffect> projectileHitEffect;

  void OnDestroyParticle(const Projectile::HitInfo& hit) override;
  bool CanHitMultiple() const override { return false; }

  static void Reflect(eng::TypeBuilder<ArrowHitEffect>& t) {
    t.Field("arrowCollider", &ArrowHitEffect::arrowCollider)
        .Field("projectileHitEffect", &ArrowHitEffect::projectileHitEffect);
  }

 protected:
  void Awake() override;

 private:
  eng::Ref<eng::Rigidbody> _rb;
};
