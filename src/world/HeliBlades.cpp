/*
 * Drives a rotor with two layers of tweens: one endless turn, and short ramps that change the time
 * scale of that turn. StartRot picks between full speed at once and a ramp up, StopRot between a
 * dead stop and a ramp down. ToggleBlades swaps the blurred and still models to match. KillBlades
 * ends both layers and lets the still blades go.
 */
#include "world/HeliBlades.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "world/DeadlyPhysics.h"

ENG_REGISTER(HeliBlades)

namespace {

constexpr float kFullSpeed = 10;
constexpr float kSpinUp = 1;
constexpr float kWindDown = 2;
constexpr float kWindDownDelay = 1;
constexpr float kBladeMass = 50;

}  // namespace

void HeliBlades::CreateRotation() {
  // Each loop lasts one second and adds its angle to where the last one ended, with linear easing
  // so that the seam does not show. A rotationSpeed of 60 gives 60 degrees a second, and 600 at a
  // time scale of 10.
  _bladesRotation = eng::TransformTweens::LocalRotate(*GetTransform(), rotationAxis * rotationSpeed,
                                                      1, eng::RotateMode::Beyond360)
                        .SetRelative()
                        .SetEase(eng::Ease::Linear)
                        .SetLoops(-1, eng::LoopType::Incremental);
}

void HeliBlades::StartRot(bool fullspeed) {
  if (_bladesRotation.IsPlaying()) return;
  if (fullspeed) {
    FullSpeed();
    return;
  }
  ToggleBlades(false);
  SpeedUp();
}

void HeliBlades::FullSpeed() {
  CreateRotation();
  _bladesRotation.SetTimeScale(kFullSpeed);
  ToggleBlades(true);
}

void HeliBlades::SpeedUp() {
  // The old turn goes first, or two endless turns would drive the same transform.
  _bladesRotation.Kill();
  CreateRotation();
  // The ramp is tied to this object, not to the transform, so KillBlades can cancel it before its
  // completion shows the blurred model again.
  eng::Tweens::TimeScaleTo(_bladesRotation, kFullSpeed, kSpinUp).SetTarget(this).OnComplete([this] {
    ToggleBlades(true);
  });
}

void HeliBlades::SlowDown() {
  ToggleBlades(false);
  // With the delay counted in, the time scale reaches 0 three seconds after the call.
  eng::Tweens::TimeScaleTo(_bladesRotation, 0, kWindDown).SetDelay(kWindDownDelay).SetTarget(this);
}

void HeliBlades::FullStop() {
  _bladesRotation.Kill();
  ToggleBlades(false);
}

void HeliBlades::StopRot(bool fullstop) {
  if (fullstop) {
    FullStop();
  } else {
    SlowDown();
  }
}

void HeliBlades::ToggleBlades(bool motion) {
  if (eng::GameObject* blurred = motionObj.Get()) blurred->SetActive(motion);
  if (eng::GameObject* still = staticObj.Get()) still->SetActive(!motion);
}

void HeliBlades::KillBlades() {
  eng::Tweens::KillTarget(GetTransform());
  eng::Tweens::KillTarget(this);
  eng::GameObject* still = staticObj.Get();
  // Without a still model the tweens are stopped but nothing breaks off.
  if (still == nullptr) return;
  eng::Transform* holder = still->GetTransform();
  // Counted downwards because unparenting a blade removes it from the holder and would shift the
  // indexes of those after it.
  for (int i = holder->ChildCount() - 1; i >= 0; --i) {
    eng::Transform* blade = holder->GetChild(i);
    blade->SetParent(nullptr);
    eng::GameObject* obj = blade->GetGameObject();
    // A spinning blade is out of the way of shots; a broken one strikes what it falls on.
    for (eng::Collider* collider : obj->GetComponents<eng::Collider>())
      collider->SetEnabled(true);
    DeadlyPhysics::MakeDebris(*obj, kBladeMass);
    eng::Tweens::KillTarget(blade);
  }
}

bool HeliBlades::IsSpinning() const {
  return !_bladesRotation.IsActive() || _bladesRotation.IsPlaying();
}

float HeliBlades::SpinScale() const {
  return _bladesRotation.IsActive() ? _bladesRotation.TimeScale() : 0.0f;
}
