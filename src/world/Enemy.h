#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/ILockable.h"
#include "player/IWeaponOwner.h"
#include "world/Humanoid.h"

class Gun;

// The armed person of a level: it holds a gun in its right hand, bends its body towards what it
// aims at (through the animator floats "Target_X" and "Target_Y") and fires at it. Its first
// random shot always flies past the target and cannot hurt; later ones miss by a random offset
// drawn from the remote accuracy range. The shooting behaviours drive it; an enemy that escapes
// stays in the scene.
class Enemy : public Humanoid, public IWeaponOwner, public ILockable {
  ENG_OBJECT(Enemy, Humanoid)

 public:
  // Seconds of the damage number's and the headshot text's rise.
  static constexpr float kDamageTextTime = 0.5f;
  static constexpr float kHeadshotTextTime = 0.6f;
  static constexpr float kHeadshotTextDelay = 0.1f;
  // A shot whose path is blocked this close to the muzzle is not fired.
  static constexpr float kCloseRange = 2.0f;
  static constexpr int kDefaultHealth = 100;
  // Seconds a body killed in its seat stays there (none after an explosion).
  static constexpr float kFallOffDelay = 0.3f;

  // The layers of the close-range check, built by the first enemy created.
  static inline uint32_t ignoreClose = 0;

  ::Gun* GetGun() const { return _gun.Get(); }
  // The gun in the right hand (none: unarmed). Sets the animator's weapon hold and hides the
  // gun's sniper glint until the AI starts.
  void SetGun(::Gun* gun);
  int ShotsFired() const { return shotsFired; }
  // Whether the last aim update found the target within the body's reach.
  bool HasVisibleTarget() const { return _hasVisibleTarget; }
  bool IsEnemy() const override { return true; }

  void StartAI() override;
  void SetDead(DeathCause cause) override;
  // Killed in its seat, the body falls off (at once after an explosion, 0.3 s after anything
  // else) and only then goes ragdoll.
  void PlayDead() override;
  // Escaping does not remove an enemy: the level is lost anyway.
  void Destroy() override {}

  // IWeaponOwner. A random shot: the first one misses to the side, later ones land within the
  // remote accuracy range of the target. Nothing without a gun or something aimed at.
  void Shoot() override;
  void Shoot(Hit hit, const eng::Vector3& missRange) override;
  // Keeps turning towards the target and bends the body to it. Standing, it always sees the
  // target; seated, only within 85 degrees of the way its seat lets it lean (a target behind it
  // gets no shot).
  void AimAt(eng::Transform* target) override;
  void UpdateAim(eng::Transform* target) override;

  // ILockable: just above the head.
  eng::Vector3 ReturnTarget() override;
  bool AliveCheck() override { return IsAlive(); }

  // The narrator's call and a "HEADSHOT" text above the body.
  void OnHeadshot(const ProjectileHitData& data) override;
  // The damage rises above the body, red for a head shot.
  void ShowDamageNumbers(int damage, bool headshot) override;

  virtual void SetDefaultHealth();

  static void Reset();

 protected:
  void Awake() override;

 private:
  // Where the body aims from.
  eng::Vector3 ShootPoint() const;
  // Where its floating texts rise from.
  eng::Vector3 TextPoint() const;

  eng::Ref<::Gun> _gun;
  int shotsFired = 0;
  bool _hasVisibleTarget = true;
};
