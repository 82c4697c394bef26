#pragma once

#include <cstdint>
#include <vector>

#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "physics/Physics.h"

class Gun;
class IHittable;
class IWeaponOwner;
class ProjectileHitEffect;

namespace eng {
class Collider;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace eng

// What a hittable learns of a hit (Projectile::HitData); also the payload of the player's hit
// and death events. Valid for the call only.
struct ProjectileHitData {
  // The body that was hit (a humanoid's hit box tells a headshot); none for a vehicle collider
  // without a body.
  eng::Rigidbody* rb = nullptr;
  // The projectile's forward direction.
  eng::Vector3 direction;
  eng::Vector3 hitPoint;
  int damage = 0;
  // The enemy that fired; none for the player's shots.
  IWeaponOwner* source = nullptr;
  // Added to the ragdoll push of a killing hit.
  float extraForce = 0;
};

// Where a projectile ended or passed (Projectile::HitInfo), for hit effects and bullet holes.
// Valid for the call only.
struct ProjectileHitInfo {
  eng::Collider* collider = nullptr;
  // None when the collider has no body.
  eng::Rigidbody* rigidbody = nullptr;
  eng::Vector3 point;
  eng::Vector3 normal;
};

// Every shot of the game, the player's and the enemies': a physical object that flies straight at
// a fixed speed. Each physics step it casts ahead along its path (over more than the step's
// travel, so it never skips a thin wall), sorts what it found by distance and decides hit by hit:
// a hittable is hit once and either ends the shot or lets it pass; scenery ends it with a bullet
// hole; the player's sound zone only plays a fly-by. A shot that passed something ends after that
// step; one that flies 200 units from its launch point ends without effect. Its hit effect
// (ProjectileHitEffect on the same object) decides what is left behind and removes it.
class Projectile : public eng::Behaviour {
  ENG_OBJECT(Projectile, eng::Behaviour)

 public:
  using HitData = ProjectileHitData;
  using HitInfo = ProjectileHitInfo;

  enum class CastType : int32_t {
    // One ray over the step.
    Raycast = 0,
    // A thin probe five steps ahead for characters, vehicles and hittable props, and a wide
    // capsule over the step.
    CapsuleCast = 1,
  };

  // Launch points farther than this end the shot.
  static constexpr float kMaxRange = 200;

  // Masks of the casts, computed by layer name once per process (0 until the first projectile).
  static inline uint32_t hittable_layers = 0;
  static inline uint32_t capsuleCast_layers = 0;
  static inline uint32_t capsuleRaycast_layers = 0;

  // Played where the shot passes a vehicle collider that has no body.
  eng::AssetRef<SoundEffect> vehicleHitSfx;
  CastType castType = CastType::Raycast;
  // Radius of the wide capsule.
  float capsuleRadius = 0.1f;
  // Units per second.
  float speed = 300;
  // The path bends down once the shot is dropStart from its launch point, by dropSpeed more each
  // physics step, never falling faster than it flies.
  bool bulletDrop = false;
  float extraForce = 0;
  float dropStart = 5;
  float dropSpeed = 0.1f;

  void SetOwner(IWeaponOwner* owner);
  IWeaponOwner* GetOwner() const;
  // No owner, or an owner that is not an actor.
  bool IsPlayerProjectile() const;
  void SetDamage(int damage) { _damage = damage; }
  int GetDamage() const { return _damage; }
  // Never hit `hittable` (the shooter adds itself).
  void AddToHittables(IHittable* hittable);
  // Launches along the unit vector `direction` from where it stands. `canHit` false (an enemy's
  // miss shot) flies through people and other hittables that have a body.
  void MoveTowards(Gun* sourceGun, const eng::Vector3& direction, bool canHit);
  Gun* GetSourceGun() const { return _sourceGun.Get(); }
  eng::Vector3 GetStart() const { return _start; }
  eng::Vector3 GetVelocity() const;

  // Ends the shot here: the hit effect, then a bullet hole where one applies.
  void KillProjectile(const HitInfo& hit);
  // The hit effect alone (the shot passed a hittable, or a rocket blew up in the air).
  void PlayHitEffect(const HitInfo& hit);
  static HitInfo GenerateHitInfo(const eng::RaycastHit& hit);
  // The cast of one physics step along the unit vector `direction`, then SortHits.
  void ScanForHit(const eng::Vector3& direction);
  // Decides the hits of one step, nearest first (sorts them in place).
  void SortHits(std::vector<eng::RaycastHit>& hits);

  // Forgets the masks (a fresh process).
  static void Reset();

  static void Reflect(eng::TypeBuilder<Projectile>& t) {
    t.Field("vehicleHitSfx", &Projectile::vehicleHitSfx)
        .Field("castType", &Projectile::castType)
        .Field("capsuleRadius", &Projectile::capsuleRadius)
        .Field("speed", &Projectile::speed)
        .Field("bulletDrop", &Projectile::bulletDrop)
        .Field("extraForce", &Projectile::extraForce)
        .Field("dropStart", &Projectile::dropStart)
        .Field("dropSpeed", &Projectile::dropSpeed);
  }

 protected:
  void Awake() override;
  // One physics step: the cast and its hits, then the drop. Homing shots steer first.
  void FixedUpdate() override;
  void Update() override;

  eng::Rigidbody* Body() const { return _rb.Get(); }
  // The hit effect already removed this shot: it casts no more.
  bool Ended() const;

 private:
  bool AlreadyHit(const IHittable* hittable) const;
  // Hits `hittable` once: the hit record, the hittable's OnHit and GameEvents::onHit.
  void HitHittable(IHittable& hittable, eng::Rigidbody* rb, const eng::Vector3& point);
  void AddBulletHole(const HitInfo& hit);
  void Drop();

  eng::Ref<eng::Rigidbody> _rb;
  eng::Vector3 _start;
  eng::Ref<eng::Collider> _collider;
  eng::Transform* _transform = nullptr;
  eng::Ref<eng::TrailRenderer> _trail;
  bool _canHit = true;
  std::vector<eng::Ref<IHittable>> _hittables;
  float _projectileSpeed = 0;
  eng::Ref<IWeaponOwner> _owner;
  int _damage = 100;
  eng::Ref<ProjectileHitEffect> _hitControl;
  eng::Ref<Gun> _sourceGun;
  // The hits of the current step, kept so each step reuses the lists.
  std::vector<eng::RaycastHit> hits_;
  std::vector<eng::RaycastHit> wideHits_;
};
