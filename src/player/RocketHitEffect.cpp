/*
 * Turns a rocket's end into a camera shake and an explosion, both set off after the base class has
 * spawned the effect.
 */
#include "player/RocketHitEffect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "player/CinemaCameraController.h"
#include "world/Explosive.h"

ENG_REGISTER(RocketHitEffect);

eng::GameObject* RocketHitEffect::CreateEffect(const Projectile::HitInfo& hit) {
  return SpawnEffect(hit.point, eng::Quaternion::identity(), kEffectLife);
}

void RocketHitEffect::OnDestroyParticle(const Projectile::HitInfo& hit) {
  // Must come first: it stores the object that Effect() returns below.
  ProjectileHitEffect::OnDestroyParticle(hit);
  CinemaCameraController::ShakeMainCam(hit.point, shakeAmp, shakeFreq, shakeTime);
  eng::GameObject* effect = Effect();
  Explosive* blast = effect == nullptr ? nullptr : effect->GetComponentInChildren<Explosive>();
  // The shake has already been started even when no blast is found.
  if (blast == nullptr) {
    eng::Log::Error("Rocket \"{}\" has no Explosive in its hit effect; it ends without a blast",
                    Name());
    return;
  }
  blast->Explode();
}
