#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/ILockable.h"
#include "player/Projectile.h"

namespace eng {
class Camera;
}

// A rocket that steers. The guided kind flies where the player's camera looks, for at most
// `destroyTimer` seconds of real time, and holds the player's fire while it flies (its bullet is
// spent when it goes). The seeker chases one lockable target, turning ever more tightly as it
// flies, and blows up on reaching it or when the target dies.
class HomingProjectile : public Projectile {
  ENG_OBJECT(HomingProjectile, Projectile)

 public:
  enum class HomingType : int32_t {
    Point = 0,
    Target = 1,
  };

  // The tween id of the guided rocket's life timer.
  static constexpr int kLifeTweenId = 1337;
  // The guided rocket's aim ray.
  static constexpr float kAimReach = 100;
  // A seeker this close to its target's point blows up (or closer than one physics step's travel).
  static constexpr float kReachDistance = 0.5f;

  // Life of a guided rocket (unscaled seconds).
  float destroyTimer = 2;
  HomingType homingType = HomingType::Point;
  // The seeker's turn rate grows by this much per second of flight.
  float lerpMultiplier = 4;

  void SetDestination(ILockable* enemy) { _target = enemy; }
  ILockable* Destination() const { return _target.Get(); }
  // Blows up where it is: its hit effect with no collider, no body and no normal.
  void SelfDestruct();
  // Flies along the unit vector `direction` at its speed, facing it.
  void OverrideVelocityRotation(const eng::Vector3& direction);

  static void Reflect(eng::TypeBuilder<HomingProjectile>& t) {
    t.Field("destroyTimer", &HomingProjectile::destroyTimer)
        .Field("homingType", &HomingProjectile::homingType)
        .Field("lerpMultiplier", &HomingProjectile::lerpMultiplier);
  }

 protected:
  // A guided rocket joins the controls' special projectiles before its shot is counted.
  void Awake() override;
  void Start() override;
  // Steers, then flies and hits as any projectile.
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SteerToAim();
  void SeekTarget();
  // Out of the controls' list, once: the shot's bullet is spent then.
  void LeaveControls();

  eng::Ref<eng::Camera> _cam;
  eng::Vector3 rayOrigin;
  eng::Ref<ILockable> _target;
  float _timer = 0;
  bool _inControls = false;
};
