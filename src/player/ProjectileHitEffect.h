#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "player/Projectile.h"

namespace eng {
class GameObject;
}

// What a projectile leaves where it ends or passes, chosen by its template: this base leaves a
// particle effect turned like the shot (removed after 10 s) and a ricochet sound, and removes the
// projectile. The projectile hands it every hit that ends it or that it passes.
class ProjectileHitEffect : public eng::Behaviour {
  ENG_OBJECT(ProjectileHitEffect, eng::Behaviour)

 public:
  static constexpr float kEffectLife = 10;

  eng::AssetRef<eng::Template> hitEffect;
  // Plays the interface sounds' ricochet at the hit point.
  bool RicochetSfx = true;

  // The shot ends or passes here: the effect, then the projectile goes (its object at the end of
  // the frame; the rest of this step's hits are still decided).
  virtual void OnDestroyParticle(const Projectile::HitInfo& hit);
  // The effect object at the hit point; none without a template.
  virtual eng::GameObject* CreateEffect(const Projectile::HitInfo& hit);
  // An extra effect of the kinds that have one; nothing here.
  virtual void PlayHitEffect(const Projectile::HitInfo& hit);
  // False: the first hittable hit ends the shot, unless it lets such shots through (glass).
  virtual bool CanHitMultiple() const { return true; }

  // The effect made by the last OnDestroyParticle; none once it is gone.
  eng::GameObject* Effect() const { return _effect.Get(); }

  static void Reflect(eng::TypeBuilder<ProjectileHitEffect>& t) {
    t.Field("hitEffect", &ProjectileHitEffect::hitEffect)
        .Field("RicochetSfx", &ProjectileHitEffect::RicochetSfx);
  }

 protected:
  // The projectile on this object; none once it was removed.
  Projectile* GetProjectile() const;
  // The effect template at `position` turned by `rotation`, removed after `life` scaled seconds.
  eng::GameObject* SpawnEffect(const eng::Vector3& position, const eng::Quaternion& rotation,
                               float life) const;
  void SetEffect(eng::GameObject* effect);

 private:
  eng::Ref<eng::GameObject> _effect;
};
