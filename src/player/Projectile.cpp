/*
 * Flies a shot by rigid body but decides its hits by casts, not by contacts. Awake caches the
 * components and the speed, MoveTowards sets the velocity, and from then on FixedUpdate runs
 * ScanForHit, which gathers hits and passes them to SortHits, before Drop bends the path for the
 * next step. SortHits either lets the shot go on or ends it through the hit effect. Owner, damage
 * and the hittables to spare must be set before the first physics step after launch, since that
 * step can already hit. Removal is deferred, so Ended guards the steps in between.
 */
#include "player/Projectile.h"

#include <algorithm>

#include "anim/SpriteRenderer.h"
#include "anim/TrailRenderer.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/Gun.h"
#include "player/IHittable.h"
#include "player/IWeaponOwner.h"
#include "player/ProjectileHitEffect.h"
#include "tween/ColorTweens.h"
#include "tween/Tweens.h"
#include "world/Actor.h"
#include "world/Explosive.h"
#include "world/Humanoid.h"

ENG_REGISTER(Projectile);

using eng::Physics;
using eng::QueryTriggerInteraction;
using eng::RaycastHit;
using eng::Vector3;

namespace {

// Registers at static initialisation; after a Reset the zero masks make the next Awake look the
// layers up again.
const bool kProjectileReset = (eng::ResetRegistry::Add(&Projectile::Reset), true);

// The cast covers a little more than one step's travel, so consecutive casts overlap.
constexpr float kStepReach = 1.1f;
// The thin probe looks this many steps ahead, with this radius.
constexpr float kProbeReach = 5;
constexpr float kProbeRadius = 0.01f;
// The trail shows once the shot has left the muzzle (unscaled seconds).
constexpr float kTrailDelay = 0.1f;
// Bullet holes sit this far off the surface, show this long (scaled seconds), then fade.
constexpr float kHoleOffset = 0.01f;
constexpr float kHoleShow = 2;
constexpr float kHoleFade = 1;

uint32_t LayerOf(const eng::Collider& collider) {
  return 1u << (collider.GetGameObject()->Layer() & 31);
}

bool OnLayer(const eng::Collider& collider, std::string_view layer) {
  return collider.GetGameObject()->Layer() == eng::ProjectSettings::NameToLayer(layer);
}

// Bodies with hit visuals of their own take no bullet hole.
bool RefusesBulletHoles(const eng::Rigidbody& body) {
  const eng::GameObject* g = body.GetGameObject();
  return g->GetComponentInParent<Humanoid>(true) != nullptr ||
         g->GetComponentInParent<Explosive>(true) != nullptr;
}

// A hit whose collider was destroyed, switched off or left the world earlier in the same step
// (an explosion, a wreck replacing a model) is passed by.
bool StillThere(const eng::Collider* collider) {
  return collider != nullptr && !collider->IsDestroyPending() && collider->IsActiveAndEnabled();
}

}  // namespace

void Projectile::Reset() {
  hittable_layers = 0;
  capsuleCast_layers = 0;
  capsuleRaycast_layers = 0;
}

void Projectile::Awake() {
  using eng::ProjectSettings;
  // Unlike the capsule masks, this one holds Player and SFXCatcher, so only ray shots can find
  // colliders on those layers.
  if (hittable_layers == 0) {
    hittable_layers =
        ProjectSettings::GetMask({"Enemy", "Default", "Car", "Ground", "Player", "Environment",
                                  "Hittable", "Obstacle", "SFXCatcher", "Pedestrian"});
  }
  if (capsuleCast_layers == 0) {
    capsuleCast_layers = ProjectSettings::GetMask(
        {"Enemy", "Default", "Car", "Ground", "Environment", "Hittable", "Obstacle", "Pedestrian"});
  }
  if (capsuleRaycast_layers == 0) {
    // No scenery here: the probe looks five steps ahead, and a wall found that far off would end
    // the shot well before reaching it.
    capsuleRaycast_layers = ProjectSettings::GetMask({"Enemy", "Car", "Hittable", "Pedestrian"});
  }
  _hitControl = GetComponent<ProjectileHitEffect>();
  _rb = GetComponent<eng::Rigidbody>();
  _collider = GetComponentInChildren<eng::Collider>(true);
  _trail = GetComponent<eng::TrailRenderer>();
  if (eng::TrailRenderer* trail = _trail.Get()) {
    trail->SetEnabled(false);
    eng::Tweens::DelayedCall(
        kTrailDelay, [trail] { trail->SetEnabled(true); }, true)
        .SetTarget(trail);
  }
  _transform = GetTransform();
  // Where it was made, until it is launched: a shot never launched is not out of range at once.
  _start = _transform->Position();
  // Copied once, so a change to speed after Awake affects neither the launch nor the fall limit in
  // Drop.
  _projectileSpeed = speed;
}

void Projectile::SetOwner(IWeaponOwner* owner) {
  _owner = owner;
}

IWeaponOwner* Projectile::GetOwner() const {
  return _owner.Get();
}

bool Projectile::IsPlayerProjectile() const {
  IWeaponOwner* owner = _owner.Get();
  return owner == nullptr || dynamic_cast<Actor*>(owner) == nullptr;
}

void Projectile::AddToHittables(IHittable* hittable) {
  if (hittable != nullptr && !AlreadyHit(hittable)) _hittables.emplace_back(hittable);
}

bool Projectile::AlreadyHit(const IHittable* hittable) const {
  return std::any_of(_hittables.begin(), _hittables.end(),
                     [hittable](const eng::Ref<IHittable>& h) { return h.Get() == hittable; });
}

void Projectile::MoveTowards(Gun* sourceGun, const Vector3& direction, bool canHit) {
  _sourceGun = sourceGun;
  _canHit = canHit;
  _transform->SetRotation(eng::Quaternion::LookRotation(direction, Vector3::forward()));
  // Taken again at launch, because both the range limit and dropStart are measured from here.
  _start = _transform->Position();
  eng::Rigidbody* body = _rb.Get();
  if (body == nullptr) {
    eng::Log::Error("Projectile \"{}\" has no rigid body to fly with; it is removed", Name());
    eng::Destroy(GetGameObject());
    return;
  }
  body->SetVelocity(direction * _projectileSpeed);
}

Vector3 Projectile::GetVelocity() const {
  const eng::Rigidbody* body = _rb.Get();
  return body == nullptr ? Vector3::zero() : body->Velocity();
}

bool Projectile::Ended() const {
  return IsDestroyPending() || GetGameObject()->IsDestroyPending();
}

void Projectile::FixedUpdate() {
  if (Ended()) return;
  const Vector3 velocity = GetVelocity();
  if (velocity == Vector3::zero()) return;
  ScanForHit(velocity.Normalized());
  if (!Ended()) Drop();
}

void Projectile::Drop() {
  eng::Rigidbody* body = _rb.Get();
  if (!bulletDrop || body == nullptr) return;
  if (Vector3::Distance(body->Position(), _start) <= dropStart) return;
  Vector3 velocity = body->Velocity();
  // Applied once per physics step, not scaled by time: with a dropSpeed of 0.1 a level shot falls
  // at 0.1, then 0.2, then 0.3 units per second. The limit holds the vertical part alone; the
  // horizontal part stays as it was.
  velocity.y = std::max(velocity.y - dropSpeed, -_projectileSpeed);
  body->SetVelocity(velocity);
  // Turned with the path, since HitHittable reports the forward axis as the hit's direction.
  body->SetRotation(eng::Quaternion::LookRotation(velocity, Vector3::forward()));
}

void Projectile::Update() {
  if (Vector3::Distance(_transform->Position(), _start) > kMaxRange) eng::Destroy(GetGameObject());
}

void Projectile::ScanForHit(const Vector3& direction) {
  const eng::Rigidbody* body = _rb.Get();
  if (body == nullptr) return;
  // At 300 units per second and a 0.02 s step this is 6 units: the ray and the wide capsule cover
  // 6.6, the thin probe 30.
  const float step = GetVelocity().Magnitude() * eng::Time::FixedDeltaTime();
  const Vector3 p = body->Position();
  if (castType == CastType::Raycast) {
    Physics::RaycastAll(p, direction, hits_, step * kStepReach, hittable_layers,
                        QueryTriggerInteraction::Collide);
  } else {
    // The capsule's axis is one unit long and points along the flight, so its far end starts a
    // unit ahead of the body.
    Physics::CapsuleCastAll(p, p + direction, kProbeRadius, direction, hits_, step * kProbeReach,
                            capsuleRaycast_layers, QueryTriggerInteraction::Collide);
    Physics::CapsuleCastAll(p, p + direction, capsuleRadius, direction, wideHits_,
                            step * kStepReach, capsuleCast_layers,
                            QueryTriggerInteraction::Collide);
    // A body can be in both lists; once its hittable is hit, AlreadyHit turns the second entry
    // away.
    hits_.insert(hits_.end(), wideHits_.begin(), wideHits_.end());
  }
  SortHits(hits_);
}

Projectile::HitInfo Projectile::GenerateHitInfo(const RaycastHit& hit) {
  return HitInfo{hit.collider, hit.rigidbody, hit.point, hit.normal};
}

void Projectile::HitHittable(IHittable& hittable, eng::Rigidbody* rb, const Vector3& point) {
  _hittables.emplace_back(&hittable);
  HitData data;
  data.rb = rb;
  data.direction = _transform->Forward();
  data.hitPoint = point;
  data.damage = _damage;
  data.source = _owner.Get();
  data.extraForce = extraForce;
  hittable.OnHit(data);
  GameEvents::onHit.Raise(this, point, false);
}

void Projectile::SortHits(std::vector<RaycastHit>& hits) {
  // Stable, so at equal distance the probe's hits, put in first, stay ahead of the wide capsule's.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  bool passed = false;
  for (const RaycastHit& hit : hits) {
    eng::Collider* collider = hit.collider;
    if (!StillThere(collider)) continue;
    eng::Collider* own = _collider.Get();
    // The hit is decided below, so physical contact with the found collider is switched off;
    // otherwise a body the shot passes could deflect it.
    if (own != nullptr && own != collider && own->IsActiveAndEnabled())
      Physics::IgnoreCollision(*own, *collider);
    const HitInfo info = GenerateHitInfo(hit);

    if (hit.rigidbody != nullptr) {
      // A body without a hittable skips the Car branch and is judged as scenery further down.
      if (auto* hittable = hit.rigidbody->GetGameObject()->GetComponentInParent<IHittable>()) {
        if (!_canHit || AlreadyHit(hittable)) continue;
        HitHittable(*hittable, hit.rigidbody, hit.point);
        const ProjectileHitEffect* effect = _hitControl.Get();
        const bool multiple = effect == nullptr || effect->CanHitMultiple();
        // A hittable that does not destroy shots still stops one whose effect allows a single hit,
        // such as a rocket, unless it ignores that check. A shot without an effect counts as able
        // to hit several.
        if (hittable->DestroysProjectile() || (!multiple && !hittable->IgnoreMultiHitCheck())) {
          KillProjectile(info);
          return;
        }
        // The effect may already ask for the shot's removal here, yet the loop goes on, so a
        // second target within this step is hit too.
        PlayHitEffect(info);
        passed = true;
        continue;
      }
    } else if (OnLayer(*collider, "Car")) {
      if (SoundEffect* sound = vehicleHitSfx.Get()) sound->Play3D(_transform->Position(), 1);
      auto* hittable = collider->GetGameObject()->GetComponentInParent<IHittable>();
      if (hittable == nullptr) continue;
      HitHittable(*hittable, nullptr, hit.point);
      if (hittable->DestroysProjectile()) {
        KillProjectile(info);
        return;
      }
      continue;
    }

    // A trigger is no surface: a person's movement capsule or a pick-up zone lets the shot fly
    // on to what lies within it. Only the player's sound zone, below, is heard.
    if (collider->IsTrigger() && !OnLayer(*collider, "SFXCatcher")) continue;
    if (!OnLayer(*collider, "SFXCatcher")) {
      GameEvents::onHit.Raise(this, hit.point, true);
      KillProjectile(info);
      return;
    }
    // Silent when the shot hit and passed a body nearer along this step; passing a bodiless car
    // does not count.
    if (!passed) {
      const Sounds* sounds = The::UISounds.Get();
      if (SoundEffect* flyby = sounds == nullptr ? nullptr : sounds->projectileFlyby.Get())
        flyby->Play(1);
    }
  }
}

void Projectile::KillProjectile(const HitInfo& hit) {
  PlayHitEffect(hit);
  AddBulletHole(hit);
}

void Projectile::PlayHitEffect(const HitInfo& hit) {
  // An effect takes over the removal too, so an OnDestroyParticle override has to destroy the
  // projectile itself.
  if (ProjectileHitEffect* effect = _hitControl.Get()) {
    effect->OnDestroyParticle(hit);
  } else {
    eng::Destroy(GetGameObject());
  }
}

void Projectile::AddBulletHole(const HitInfo& hit) {
  Gun* gun = _sourceGun.Get();
  if (gun == nullptr || TelvKit::gameConfig().gameplay_bullet_holes_enabled == 0) return;
  const uint32_t holeLayers =
      eng::ProjectSettings::GetMask({"Default", "Car", "Ground", "Obstacle", "Environment"});
  if (hit.collider == nullptr || (LayerOf(*hit.collider) & holeLayers) == 0) return;
  if (hit.rigidbody != nullptr && RefusesBulletHoles(*hit.rigidbody)) return;
  eng::GameObject* hole = gun->GetBulletHole();
  if (hole == nullptr) return;
  eng::SpriteRenderer* sprite = hole->GetComponentInChildren<eng::SpriteRenderer>(true);
  if (sprite != nullptr) {
    // A hole handed out again may still have a fade waiting or running, which would make it vanish
    // early; it is stopped and the full colour restored.
    eng::Tweens::KillTarget(sprite);
    sprite->SetColor(eng::Color::white());
  }
  hole->GetTransform()->SetPositionAndRotation(hit.point + hit.normal * kHoleOffset,
                                               eng::Quaternion::LookRotation(hit.normal));
  hole->SetActive(true);
  // Full for 2 s and faded over 1 s, so it is invisible 3 s after the hit.
  if (sprite != nullptr) eng::ColorTweens::Fade(*sprite, 0, kHoleFade).SetDelay(kHoleShow);
}
