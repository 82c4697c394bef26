#pragma once

#include "engine/Ref.h"
#include "player/ProjectileHitEffect.h"

namespace eng {
class GameObject;
}

// The railgun's shot: at launch its trail is left behind to drift after the shot at a fifth of
// its speed for 5 s; each hit leaves a short flash (1.5 s), and the shot ends with one, without a
// ricochet.
class RailgunEffect : public ProjectileHitEffect {
  ENG_OBJECT(RailgunEffect, ProjectileHitEffect)

 public:
  static constexpr float kFlashLife = 1.5f;
  static constexpr float kTrailLife = 5;
  static constexpr float kTrailSlowdown = 5;

  eng::Ref<eng::GameObject> trail;

  void OnDestroyParticle(const Projectile::HitInfo& hit) override;
  void PlayHitEffect(const Projectile::HitInfo& hit) override;

  static void Reflect(eng::TypeBuilder<RailgunEffect>& t) {
    t.Field("trail", &RailgunEffect::trail);
  }

 protected:
  void Start() override;
};
