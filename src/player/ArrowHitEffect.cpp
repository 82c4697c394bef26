/*
 * Turns a bolt that ends its flight into a lasting object. OnDestroyParticle removes the
 * projectile component, moves the bolt to the hit point, then either parents it to the struck body
 * part or lets it fall, and last restores its heading.
 */
#include "player/ArrowHitEffect.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "world/Humanoid.h"

ENG_REGISTER(ArrowHitEffect);

namespace {

// The push that tips a bolt off the surface it hit.
constexpr float kFallPush = 10;

bool IsBodyPart(const eng::Rigidbody* body) {
  return body != nullptr && body->GetGameObject()->GetComponentInParent<Humanoid>(true) != nullptr;
}

}  // namespace

void ArrowHitEffect::Awake() {
  _rb = GetComponent<eng::Rigidbody>();
}

void ArrowHitEffect::OnDestroyParticle(const Projectile::HitInfo& hit) {
  if (Projectile* projectile = GetProjectile()) eng::Destroy(projectile);
  eng::Transform* bolt = GetTransform();
  eng::Rigidbody* body = _rb.Get();
  eng::Vector3 direction = bolt->Forward();
  if (body != nullptr) {
    // The flight direction is read before the velocity is cleared; for a body at rest the bolt's
    // forward axis stands in.
    if (body->Velocity() != eng::Vector3::zero()) direction = body->Velocity().Normalized();
    body->SetVelocity(eng::Vector3::zero());
    body->SetPosition(hit.point);
  } else {
    bolt->SetPosition(hit.point);
  }

  if (IsBodyPart(hit.rigidbody) && hit.collider != nullptr) {
    bolt->SetParent(hit.collider->GetTransform(), true);
    bolt->SetPosition(hit.point);
    // Without a body of its own the bolt just follows its new parent.
    if (body != nullptr) eng::Destroy(body);
  } else if (hitEffect) {
    SetEffect(SpawnEffect(hit.point, bolt->Rotation(), kEffectLife));
    if (eng::Collider* solid = arrowCollider.Get()) solid->SetEnabled(true);
    if (body != nullptr) {
      body->SetUseGravity(true);
      body->AddForce(direction * kFallPush);
    }
    if (SoundEffect* sound = projectileHitEffect.Get()) sound->Play3D(hit.point, 1);
  }
  // Comes after the reparenting and applies to each outcome, so the bolt ends up pointing along
  // its flight.
  bolt->SetRotation(eng::Quaternion::LookRotation(direction));
}
