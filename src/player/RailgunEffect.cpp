/*
 * Sends the trail drifting off on a body of its own and replaces the base hit handling with a
 * brief flash.
 */
#include "player/RailgunEffect.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "physics/Rigidbody.h"

ENG_REGISTER(RailgunEffect);

void RailgunEffect::Start() {
  eng::GameObject* left = trail.Get();
  const Projectile* projectile = GetProjectile();
  if (left == nullptr || projectile == nullptr) return;
  // Read from the body, so the shot must be launched before Start runs; at 300 the trail gets 60.
  const eng::Vector3 velocity = projectile->GetVelocity();
  // Its local placement becomes its world placement; the body then puts it at the shot.
  left->GetTransform()->SetParent(nullptr, false);
  eng::Rigidbody* body = left->GetComponent<eng::Rigidbody>();
  if (body == nullptr) body = left->AddComponent<eng::Rigidbody>();
  body->SetPosition(GetTransform()->Position());
  body->SetUseGravity(false);
  body->SetVelocity(velocity / kTrailSlowdown);
  eng::Destroy(left, kTrailLife);
}

void RailgunEffect::PlayHitEffect(const Projectile::HitInfo& hit) {
  SetEffect(SpawnEffect(hit.point, GetTransform()->Rotation(), kFlashLife));
}

void RailgunEffect::OnDestroyParticle(const Projectile::HitInfo& hit) {
  // The base version is not called, as it could play the ricochet.
  PlayHitEffect(hit);
  eng::Destroy(GetGameObject());
}
