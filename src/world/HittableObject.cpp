/*
 * Each hit spawns its own copy of the effect at the hit point, and that copy is destroyed after
 * kHitEffectLife seconds.
 */
#include "world/HittableObject.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "player/Projectile.h"

ENG_REGISTER(HittableObject);

void HittableObject::OnHit(const ProjectileHitData& data) {
  const eng::Template* effect = hitEffect.Get();
  if (effect == nullptr) return;
  if (eng::GameObject* made = eng::Instantiate(*effect, data.hitPoint, eng::Quaternion::identity()))
    eng::Destroy(made, kHitEffectLife);
}
