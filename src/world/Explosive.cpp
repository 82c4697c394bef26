/*
 * Runs a blast from trigger to aftermath. A hit explodes the object at once, while another blast
 * only schedules the explosion through OnExplosion; both end in Explode(position), which swaps the
 * models, pushes the pieces, reaches receivers and raises the event. The _hits list holds this
 * explosive, blasts that reached it and receivers already served, so that chained explosives do
 * not set each other off again.
 */
#include "world/Explosive.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/ResetRegistry.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "player/CinemaCameraController.h"
#include "tween/Tweens.h"

ENG_REGISTER(Explosive);

using eng::Vector3;

namespace {

// The comma expression registers Reset during static initialisation; the bool exists just to hold
// that side effect.
const bool kExplosiveReset = (eng::ResetRegistry::Add(&Explosive::Reset), true);

// The music dip of a blast (Sounds::MuffleDip).
constexpr float kDipVolume = -7;
constexpr float kDipBack = 0;
constexpr float kDipIn = 0.001f;
constexpr float kDipOut = 0.25f;
// The view's shake from the explosive itself (SphericalCamera::Shake).
constexpr float kShakeGain = 0.5f;
constexpr float kShakeFrequency = 0.1f;
constexpr float kShakeTime = 1;

}  // namespace

void Explosive::Reset() {
  hittable_layers = 0;
}

void Explosive::Awake() {
  // Zero doubles as "not computed yet", so after Reset the next Awake builds the mask again.
  if (hittable_layers == 0) {
    hittable_layers = eng::ProjectSettings::GetMask(
        {"Enemy", "Default", "Player", "Environment", "Deadly_Physics", "Hittable", "Pedestrian"});
  }
}

// Both callers rule out null first, so a handle whose object is gone cannot match.
bool Explosive::Handled(const IExplodable* explodable) const {
  return std::any_of(_hits.begin(), _hits.end(), [explodable](const eng::Ref<IExplodable>& h) {
    return h.Get() == explodable;
  });
}

void Explosive::AddHit(IExplodable* explodable) {
  if (explodable != nullptr && !Handled(explodable)) _hits.emplace_back(explodable);
}

void Explosive::Explode() {
  const eng::GameObject* intact = alive.Get();
  if (!_active || (intact != nullptr && !intact->ActiveSelf())) return;
  Explode(GetTransform()->Position());
}

void Explosive::Explode(const Vector3& position) {
  // Listed first because the overlap may return this explosive's own colliders.
  AddHit(this);
  if (eng::GameObject* intact = alive.Get()) intact->SetActive(false);
  if (const eng::Template* blast = effect.Get()) {
    eng::GameObject* spawned =
        eng::Instantiate(*blast, GetTransform()->Position(), eng::Quaternion::identity());
    if (spawned != nullptr) eng::Destroy(spawned, destroyEffectAfter);
  }
  if (SoundEffect* sound = explosionSound.Get()) sound->Play3D(position, 1);
  if (Sounds* sounds = The::UISounds.Get())
    sounds->MuffleDip(kDipVolume, kDipBack, kDipIn, kDipOut);
  PushPieces(position);
  ReachReceivers(position);
  GameEvents::onExplosion.Raise(position);
  _active = false;
  CinemaCameraController::ShakeMainCam(GetTransform()->Position(), kShakeGain, kShakeFrequency,
                                       kShakeTime);
}

void Explosive::PushPieces(const Vector3& position) {
  eng::GameObject* wreck = destroyed.Get();
  if (wreck == nullptr) return;
  // Switched on before the push, so the pieces are active when the force arrives.
  wreck->SetActive(true);
  for (eng::Rigidbody* piece : wreck->GetComponentsInChildren<eng::Rigidbody>())
    piece->AddExplosionForce(force, position, radius, upForce, mode);
}

void Explosive::ReachReceivers(const Vector3& position) {
  const std::vector<eng::Collider*> inside = eng::Physics::OverlapSphere(
      position, radius, hittable_layers, eng::QueryTriggerInteraction::Collide);
  // Receivers may switch objects off or destroy them as they are reached; handles notice.
  std::vector<eng::Ref<eng::Collider>> colliders(inside.begin(), inside.end());
  const ExplosionData data{position, this};
  for (const eng::Ref<eng::Collider>& ref : colliders) {
    eng::Collider* collider = ref.Get();
    if (collider == nullptr || collider->IsDestroyPending()) continue;
    auto* receiver = collider->GetGameObject()->GetComponentInParent<IExplodable>(true);
    if (receiver == nullptr || Handled(receiver)) continue;
    // Recorded before the call: a receiver with three colliders in the sphere is reached through
    // the first and skipped for the other two.
    AddHit(receiver);
    receiver->OnExplosion(data);
  }
}

void Explosive::OnHit(const ProjectileHitData&) {
  if (SoundEffect* sound = preExplosionSound.Get()) sound->Play3D(GetTransform()->Position(), 1);
  Explode();
}

bool Explosive::DestroysProjectile() {
  const eng::GameObject* intact = alive.Get();
  return intact == nullptr || intact->ActiveSelf();
}

eng::Transform* Explosive::GetTarget() {
  eng::Transform* target = hitTarget.Get();
  return target != nullptr ? target : GetTransform();
}

void Explosive::OnExplosion(const ExplosionData& data) {
  // The source goes on the list even when this one is no longer active, which keeps a blast still
  // pending here from answering it.
  AddHit(data.source);
  if (_active) {
    // Calls the overload with a position because _active is already false by then, and the plain
    // Explode() would return without a blast.
    eng::Tweens::DelayedCall(
        kChainDelay, [this] { Explode(GetTransform()->Position()); }, true)
        .SetTarget(this);
  }
  // Cleared at once, not after the delay: a second blast 0.1 seconds later schedules nothing more.
  _active = false;
}
