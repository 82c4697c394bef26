/*
 * Steers a rocket in each physics step, before the base projectile step runs. A Point rocket
 * registers with the controls in Awake and starts its life timer in Start; any other kind skips
 * both and chases its target. Both steer through OverrideVelocityRotation, while the timer, a lost
 * target and arrival all end in SelfDestruct.
 */
#include "player/HomingProjectile.h"

#include <algorithm>

#include "camera/Camera.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/Controls.h"
#include "tween/Tweens.h"

ENG_REGISTER(HomingProjectile);

using eng::Vector3;

void HomingProjectile::Awake() {
  Projectile::Awake();
  if (homingType != HomingType::Point) return;
  if (Controls* controls = The::Controls.Get()) {
    controls->AddProjectile(this);
    _inControls = true;
  }
}

void HomingProjectile::Start() {
  if (homingType != HomingType::Point) return;
  _cam = eng::Camera::Main();
  // The ray's origin stays where the camera was at launch; only its direction follows the camera
  // later.
  if (const eng::Camera* cam = _cam.Get()) rayOrigin = cam->GetTransform()->Position();
  // The callback holds a Ref and checks it, and the tween is tied to this object so OnDestroy can
  // kill it.
  eng::Tweens::DelayedCall(
      destroyTimer,
      [self = eng::Ref<HomingProjectile>(this)] {
        if (HomingProjectile* rocket = self.Get()) rocket->SelfDestruct();
      },
      true)
      .SetId(kLifeTweenId)
      .SetTarget(this);
}

void HomingProjectile::FixedUpdate() {
  if (Ended()) return;
  if (homingType == HomingType::Point) {
    SteerToAim();
  } else {
    SeekTarget();
  }
  Projectile::FixedUpdate();
}

void HomingProjectile::SteerToAim() {
  const eng::Camera* cam = _cam.Get();
  if (cam == nullptr) return;
  const Vector3 forward = cam->GetTransform()->Forward();
  const uint32_t mask = ~eng::ProjectSettings::GetMask({"Player", "SFXCatcher", "Bullet"});
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(rayOrigin, forward, hit, kAimReach, mask)) {
    const Vector3 toPoint = hit.point - GetTransform()->Position();
    // A zero vector has no direction to normalize; on the point itself, as with no hit, the rocket
    // flies along the camera's forward.
    if (toPoint.Magnitude() > 0) {
      OverrideVelocityRotation(toPoint.Normalized());
      return;
    }
  }
  OverrideVelocityRotation(forward);
}

void HomingProjectile::SeekTarget() {
  const float step = eng::Time::FixedDeltaTime();
  // The timer scales the turn fraction below: with 0.02 s steps and a multiplier of 4 it reaches 4
  // after one second, a turn of 0.08 per step.
  _timer += step * lerpMultiplier;
  ILockable* target = _target.Get();
  if (target == nullptr || !target->AliveCheck()) {
    SelfDestruct();
    return;
  }
  const Vector3 aim = target->ReturnTarget();
  const Vector3 toTarget = aim - GetTransform()->Position();
  // A seeker faster than the reach per step would step over the point and circle it for ever.
  if (toTarget.Magnitude() <= std::max(kReachDistance, speed * step)) {
    SelfDestruct();
    return;
  }
  OverrideVelocityRotation(
      Vector3::Slerp(GetTransform()->Forward(), toTarget.Normalized(), step * _timer).Normalized());
}

void HomingProjectile::OverrideVelocityRotation(const Vector3& direction) {
  const eng::Quaternion facing = eng::Quaternion::LookRotation(direction, Vector3::forward());
  GetTransform()->SetRotation(facing);
  // The body carries its own rotation into the transform at the next step.
  if (eng::Rigidbody* body = Body()) {
    body->SetVelocity(direction * speed);
    body->SetRotation(facing);
  }
}

void HomingProjectile::SelfDestruct() {
  // Several triggers can end the same rocket; only the first plays the effect.
  if (Ended()) return;
  GetTransform()->SetRotation(eng::Quaternion::identity());
  HitInfo here;
  here.point = GetTransform()->Position();
  PlayHitEffect(here);
}

void HomingProjectile::LeaveControls() {
  // Runs from both OnDisable and OnDestroy; the flag lets only the first call remove the rocket.
  if (!_inControls) return;
  _inControls = false;
  if (Controls* controls = The::Controls.Get()) controls->RemoveProjectile(this);
}

void HomingProjectile::OnDisable() {
  LeaveControls();
}

void HomingProjectile::OnDestroy() {
  LeaveControls();
  eng::Tweens::KillTarget(this);
}
