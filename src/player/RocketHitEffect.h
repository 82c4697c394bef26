#pragma once

#include "player/ProjectileHitEffect.h"

// A rocket: where it ends its effect, which carries the blast, is left unturned, the view shakes
// and the blast's Explosive goes off (damage, forces, chains and alerts come from there). The
// first hittable hit ends it.
class RocketHitEffect : public ProjectileHitEffect {
  ENG_OBJECT(RocketHitEffect, ProjectileHitEffect)

 public:
  float shakeAmp = 2;
  float shakeFreq = 0.2f;
  float shakeTime = 1;

  void OnDestroyParticle(const Projectile::HitInfo& hit) override;
  eng::GameObject* CreateEffect(const Projectile::HitInfo& hit) override;
  bool CanHitMultiple() const override { return false; }

  static void Reflect(eng::TypeBuilder<RocketHitEffect>& t) {
    t.Field("shakeAmp", &RocketHitEffect::shakeAmp)
        .Field("shakeFreq", &RocketHitEffect::shakeFreq)
        .Field("shakeTime", &RocketHitEffect::shakeTime);
  }
};
