/*
 * Spawns the effect, asks for the projectile's removal and plays the ricochet, all driven by
 * OnDestroyParticle. CreateEffect, which a subclass can replace, picks the placement and has
 * SpawnEffect make the timed object. SetEffect then keeps it for Effect().
 */
#include "player/ProjectileHitEffect.h"

#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"

ENG_REGISTER(ProjectileHitEffect);

Projectile* ProjectileHitEffect::GetProjectile() const {
  return GetComponent<Projectile>();
}

eng::GameObject* ProjectileHitEffect::SpawnEffect(const eng::Vector3& position,
                                                  const eng::Quaternion& rotation,
                                                  float life) const {
  const eng::Template* original = hitEffect.Get();
  if (original == nullptr) return nullptr;
  eng::GameObject* effect = eng::Instantiate(*original, position, rotation);
  if (effect != nullptr) eng::Destroy(effect, life);
  return effect;
}

void ProjectileHitEffect::SetEffect(eng::GameObject* effect) {
  _effect = effect;
}

eng::GameObject* ProjectileHitEffect::CreateEffect(const Projectile::HitInfo& hit) {
  return SpawnEffect(hit.point, GetTransform()->Rotation(), kEffectLife);
}

void ProjectileHitEffect::PlayHitEffect(const Projectile::HitInfo&) {}

void ProjectileHitEffect::OnDestroyParticle(const Projectile::HitInfo& hit) {
  // Stored before anything else, so an override that calls this base version can fetch the new
  // object through Effect() afterwards; without a template it is cleared.
  SetEffect(CreateEffect(hit));
  eng::Destroy(GetGameObject());
  if (!RicochetSfx) return;
  const Sounds* sounds = The::UISounds.Get();
  if (SoundEffect* ricochet = sounds == nullptr ? nullptr : sounds->projectileRicochet.Get())
    ricochet->Play3D(hit.point, 1);
}
