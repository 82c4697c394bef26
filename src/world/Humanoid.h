#pragma once

#include <cstdint>

#include "engine/Reflection.h"
#include "math/Vector3.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"
#include "player/IPhysicsKillable.h"
#include "world/Actor.h"
#include "world/Health.h"

// What a spot gives its humanoid beyond its health.
struct ExtraDetails {
  // Added to the hearing radius.
  float alertRadius = 0;
  // The humanoid dies when the ground goes from under it.
  bool affectedByGravity = false;

  static void Reflect(eng::TypeBuilder<ExtraDetails>& t) {
    t.Field("alertRadius", &ExtraDetails::alertRadius)
        .Field("affectedByGravity", &ExtraDetails::affectedByGravity);
  }
};

// The actor with a human body: the base of enemies, bosses and pedestrians. It takes projectile
// hits (a head shot through the body tagged "Hitbox_Head" doubles the damage), explosions and
// blows of heavy flying objects, flinches while it lives, and dies into its ragdoll with a push
// and its death sound played at the body. Each physics step it checks the ground below once the AI
// has started, and falls dead when there is none.
class Humanoid : public Actor, public IHittable, public IExplodable, public IPhysicsKillable {
  ENG_OBJECT(Humanoid, Actor)

 public:
  enum class MovementType : int32_t { WalkingAround = 0, Patrolling = 1, Standing = 2 };

  static constexpr const char* head_hitbox = "Hitbox_Head";
  // Damage of an explosion, and of one for a humanoid sensitive to explosions.
  static constexpr int kExplosionDamage = 100;
  static constexpr int kSensitiveExplosionDamage = 500;
  // A blow of a heavy object harder than this kills.
  static constexpr float kDeadlyForce = 4;
  static constexpr int kPhysicsDamage = 100;
  // The flinch: seconds and trigger.
  static constexpr float kFlinchTime = 0.5f;
  static constexpr const char* kFlinchTrigger = "Hit";

  ::Health& GetHealth() { return _health; }
  const ::Health& GetHealth() const { return _health; }
  // A record whose maximum is below 1 (a spot's override of 0, a boss multiplier of 0) would make
  // an unkillable person: it becomes 1.
  virtual void SetHealth(const ::Health& health);
  // The maximum grows by `value` and the humanoid is healed to it.
  void AddHealth(int value);
  void SetExtras(const ExtraDetails& details) { _details = details; }
  const ExtraDetails& Extras() const { return _details; }
  void SetMovementType(MovementType type) { _movementType = type; }
  bool SensitiveToExplosion() const { return _sensitiveToExplosion; }
  void SetSensitiveToExplosion(bool sensitive) { _sensitiveToExplosion = sensitive; }

  static Hitbox GetTypeFromRigidbody(const eng::Rigidbody* rb);
  bool CanMove() const override { return _movementType != MovementType::Standing; }
  // Within 2 plus the spot's alert radius, seated or not; never when dead.
  bool CanHear(const eng::Vector3& point) const override;

  // IHittable: nothing on a dead humanoid; the shot flies on through people.
  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return false; }
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }
  // IExplodable: a dead humanoid's body is only pushed.
  void OnExplosion(const ExplosionData& data) override;
  // IPhysicsKillable.
  void OnPhysicsHit(const DeadlyPhysicsData& data) override;

  // The death sound of the cause, played where the body lies.
  virtual void PlayDeadSound(DeathCause cause);
  virtual void ShowDamageNumbers(int damage, bool headshot);
  virtual void OnHeadshot(const ProjectileHitData& data);
  // The flinch (an editor tool).
  void DebugInterrupt();

  // The ground mask (built on first use) and the ray's length; 0 or below turns falls off.
  static uint32_t GroundLayers();

  static void Reset();

  static void Reflect(eng::TypeBuilder<Humanoid>& t) {
    t.Field("sensitiveToExplosion", &Humanoid::_sensitiveToExplosion)
        .Method("DebugInterrupt", &Humanoid::DebugInterrupt);
  }

 protected:
  void FixedUpdate() override;

 private:
  void DieFromHit(const ProjectileHitData& data, Hitbox box);
  void ApplyExplosionForces(const ExplosionData& data);
  void Flinch();
  void Bleed(const ProjectileHitData& data);

  ::Health _health{100};
  ExtraDetails _details;
  bool _sensitiveToExplosion = false;
  MovementType _movementType = MovementType::WalkingAround;
  static inline uint32_t ground_layers = 0;
};
