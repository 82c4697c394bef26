/*
 * Turns shots, blasts, heavy blows and lost ground into damage and death. The three damage
 * handlers share one path: a humanoid with no health left takes no further damage, _health takes
 * the loss, and what remains decides between living on and dying. A death switches the ragdoll on
 * before the character's bodies are pushed, and then calls SetDead with its cause. The fall check
 * in FixedUpdate bypasses health and relies on a ground mask that all humanoids share.
 */
#include "world/Humanoid.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/Projectile.h"
#include "world/Character.h"
#include "world/DeadlyPhysics.h"
#include "world/Explosive.h"
#include "world/Interruption.h"

ENG_REGISTER(Humanoid)

namespace {

// Initialising this constant is what registers Reset; the comma expression drops Add's result and
// stores true.
const bool kHumanoidReset = (eng::ResetRegistry::Add(&Humanoid::Reset), true);

constexpr float kBloodLife = 3;
constexpr float kRayLift = 0.1f;
constexpr float kExplosionForceScale = 10;

}  // namespace

// Puts the mask back to its unbuilt mark, so the next GroundLayers call reads the project settings
// again.
void Humanoid::Reset() {
  ground_layers = 0;
}

uint32_t Humanoid::GroundLayers() {
  // 0 stands for "not built", so a mask that came out as 0 would be built again on each call.
  if (ground_layers == 0)
    ground_layers =
        eng::ProjectSettings::GetMask({"Default", "Car", "Ground", "Environment", "Obstacle"});
  return ground_layers;
}

void Humanoid::SetHealth(const ::Health& health) {
  _health = health;
  if (_health.maxHealth >= 1) return;
  // Logged before the reset, so the message shows the rejected maximum and not the 1 that replaces
  // it.
  eng::Log::Warning("{}: a maximum health of {} becomes 1", GetGameObject()->Name(),
                    _health.maxHealth);
  _health.ResetHealthTo(1);
}

void Humanoid::AddHealth(int value) {
  _health.AddHealth(value);
}

Hitbox Humanoid::GetTypeFromRigidbody(const eng::Rigidbody* rb) {
  // The null test must come first, as the tag is read through rb; a hit without a body counts as a
  // body hit.
  return rb != nullptr && rb->GetGameObject()->CompareTag(head_hitbox) ? Hitbox::Head
                                                                       : Hitbox::Body;
}

bool Humanoid::CanHear(const eng::Vector3& point) const {
  if (!IsAlive()) return false;
  // The comparison is strict: with an alertRadius of 3 the limit is 5, so a point 4.9 away is
  // heard and one at exactly 5 is not.
  return eng::Vector3::Distance(GetTransform()->Position(), point) <
         default_radius + _details.alertRadius;
}

eng::Transform* Humanoid::GetTarget() {
  ::Character* character = GetCharacter();
  eng::Transform* head = character ? character->GetBone(::Character::Bones::Head) : nullptr;
  // Falls back to the root transform when there is no character or head bone; PlayDeadSound uses
  // the result without a null test.
  return head != nullptr ? head : GetTransform();
}

// Does nothing at this level; an override gets the value OnDamage returned, from OnHit and
// OnExplosion but not from OnPhysicsHit.
void Humanoid::ShowDamageNumbers(int, bool) {}

// DieFromHit calls this for a fatal head hit, after the ragdoll is pushed and before SetDead.
void Humanoid::OnHeadshot(const ProjectileHitData&) {}

void Humanoid::Flinch() {
  Interrupt(std::make_unique<Interruption>(kFlinchTime, kFlinchTrigger));
}

void Humanoid::DebugInterrupt() {
  Flinch();
}

void Humanoid::Bleed(const ProjectileHitData& data) {
  // Both the configuration and the player's saved setting must allow blood; without a save there
  // is none.
  if (Config().settings_blood_enabled != 1 || !Var::save || !Var::save->settings.blood_enabled)
    return;
  const GameResources* resources = The::Resources.Get();
  const eng::Template* blood = resources != nullptr ? resources->blood.Get() : nullptr;
  if (blood == nullptr) return;
  eng::GameObject* effect = eng::Instantiate(*blood);
  effect->GetTransform()->SetPosition(data.hitPoint);
  // A zero direction gives LookRotation nothing to face, so such a hit keeps the effect's own
  // rotation.
  if (data.direction.SqrMagnitude() > 0)
    effect->GetTransform()->SetRotation(eng::Quaternion::LookRotation(data.direction));
  eng::Destroy(effect, kBloodLife);
}

void Humanoid::OnHit(const ProjectileHitData& data) {
  if (_health.currentHealth <= 0) return;
  // Raised before the damage is worked out, so even the fatal shot raises it.
  IncreaseMentalState();
  const Hitbox box = GetTypeFromRigidbody(data.rb);
  const int applied = _health.OnDamage(data.damage, box);
  ShowDamageNumbers(applied, box == Hitbox::Head);
  GameEvents::onHumanTakeDamage.Raise(this);
  Bleed(data);
  if (_health.currentHealth > 0) {
    Flinch();
  } else {
    DieFromHit(data, box);
  }
}

void Humanoid::DieFromHit(const ProjectileHitData& data, Hitbox box) {
  ToggleRagdoll(true, false);
  const eng::Vector3 push = data.direction * (Config().physics_hit_force + data.extraForce);
  if (data.rb != nullptr) data.rb->AddForceAtPosition(push, data.hitPoint, eng::ForceMode::Impulse);
  if (::Character* character = GetCharacter()) {
    // The other bodies get a softer push: the height is cut to a tenth and raised by 20, then
    // everything is quartered. A push of (40, 80, 0) becomes (40, 28, 0) and then (10, 7, 0), and
    // a level shot still lifts them by 5.
    const eng::Vector3 rest = eng::Vector3{push.x, push.y * 0.1f + 20, push.z} * 0.25f;
    for (const eng::Ref<eng::Rigidbody>& body : character->GetRigidBodies()) {
      // The struck body has already had the full push and must not be pushed twice.
      if (body && body.Get() != data.rb)
        body->AddForceAtPosition(rest, data.hitPoint, eng::ForceMode::Impulse);
    }
  }
  if (box == Hitbox::Head) OnHeadshot(data);
  const DeathCause cause = box == Hitbox::Head ? DeathCause::Headshot : DeathCause::Body;
  SetDead(cause);
  PlayDeadSound(cause);
}

void Humanoid::OnExplosion(const ExplosionData& data) {
  if (_health.currentHealth <= 0) {
    ApplyExplosionForces(data);
    return;
  }
  // The loss is a fixed amount, whatever the distance from the blast.
  const int applied = _health.OnDamage(
      _sensitiveToExplosion ? kSensitiveExplosionDamage : kExplosionDamage, Hitbox::Body);
  ShowDamageNumbers(applied, false);
  GameEvents::onHumanTakeDamage.Raise(this);
  if (_health.currentHealth > 0) {
    Flinch();
    return;
  }
  ApplyExplosionForces(data);
  SetDead(DeathCause::Explosion);
  PlayDeadSound(DeathCause::Explosion);
}

void Humanoid::ApplyExplosionForces(const ExplosionData& data) {
  // Switched on even when the explosion has no source; force, radius and lift come from the
  // source, so without one the body just drops.
  ToggleRagdoll(true, true);
  const Explosive* source = data.source;
  if (source == nullptr) return;
  if (::Character* character = GetCharacter()) {
    for (const eng::Ref<eng::Rigidbody>& body : character->GetRigidBodies()) {
      if (body)
        body->AddExplosionForce(source->force * kExplosionForceScale, data.position, source->radius,
                                source->upForce, eng::ForceMode::Impulse);
    }
  }
}

void Humanoid::OnPhysicsHit(const DeadlyPhysicsData& data) {
  // A blow of exactly kDeadlyForce is ignored; only a harder one costs health. A humanoid that
  // survives it does not flinch here.
  if (_health.currentHealth <= 0 || data.hitForce.Magnitude() <= kDeadlyForce) return;
  _health.OnDamage(kPhysicsDamage, Hitbox::Body);
  if (_health.currentHealth > 0) return;
  ToggleRagdoll(true, false);
  if (::Character* character = GetCharacter()) {
    for (const eng::Ref<eng::Rigidbody>& body : character->GetRigidBodies()) {
      if (body) body->AddForce(data.hitForce, eng::ForceMode::Impulse);
    }
  }
  SetDead(DeathCause::Force);
}

void Humanoid::PlayDeadSound(DeathCause cause) {
  Sounds* sounds = The::UISounds.Get();
  if (sounds == nullptr) return;
  // At the body, so a death far off sounds far off.
  const eng::Vector3 at = GetTarget()->Position();
  // Skips a sound that is not set. Capturing the position by reference is fine because the lambda
  // is used only within this call.
  auto play = [&at](const eng::AssetRef<SoundEffect>& sound) {
    if (SoundEffect* s = sound.Get()) s->Play3D(at);
  };
  switch (cause) {
    case DeathCause::Headshot:
      play(sounds->enemyKilledHeadshot);
      break;
    case DeathCause::Explosion:
      play(sounds->enemyBloodSplat);
      play(sounds->explosionTonalAddon);
      break;
    default:
      play(sounds->enemyKilled);
      play(sounds->enemyBloodSplat);
      break;
  }
}

void Humanoid::FixedUpdate() {
  if (!_details.affectedByGravity || !Ready() || !IsAlive()) return;
  const float distance = Config().gameplay_minimum_fall_distance;
  if (distance <= 0) return;
  // Starting 0.1 above the position keeps the ray from beginning inside the ground underfoot. It
  // also shortens the reach: with a distance of 1, ground is found down to 0.9 below the position.
  const eng::Vector3 origin = GetTransform()->Position() + eng::Vector3{0, kRayLift, 0};
  // Triggers are no ground: a humanoid over a sound zone or a pick-up still falls.
  if (eng::Physics::Raycast(origin, eng::Vector3{0, -1, 0}, distance, GroundLayers(),
                            eng::QueryTriggerInteraction::Ignore))
    return;
  // Health is left as it was on this path; the IsAlive test at the top is what keeps a later step
  // from repeating the death.
  ToggleRagdoll(true, false);
  SetDead(DeathCause::Fall);
  if (::Character* character = GetCharacter()) character->PlayFallPhysics();
}
