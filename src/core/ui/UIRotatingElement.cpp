/*
 * Turns the target by dragging and, when enabled, by itself. During a drag lastRotation holds the
 * signed angles and lastDelta the latest pointer step; the release uses that step for a short
 * throw, then returns to the starting rotation or leads on into the automatic one. Release tweens
 * have the target's transform as their tween target, so a new drag can stop them.
 */
#include "core/ui/UIRotatingElement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIRotatingElement)

using namespace eng;

namespace {

constexpr float kThrowSeconds = 0.35f;
constexpr float kReturnSeconds = 0.75f;

// The engine reports angles in 0..360; a limit is about 0 both ways, so 350 must read as -10.
Vector3 Signed(const Vector3& euler) {
  return Vector3(Mathf::DeltaAngle(0, euler.x), Mathf::DeltaAngle(0, euler.y),
                 Mathf::DeltaAngle(0, euler.z));
}

float Limit(float angle, float limit) {
  // A negative limit means none. Otherwise the size is capped and the sign kept: -45 with limit 30
  // gives -30.
  if (limit < 0) return angle;
  return Mathf::Sign(angle) * std::min(std::fabs(angle), limit);
}

}  // namespace

void UIRotatingElement::Start() {
  // The pose that a release returns to, taken once before any drag.
  if (target) initialRotation = target->GetTransform()->LocalEulerAngles();
}

void UIRotatingElement::OnBeginDrag(const PointerEventData&) {
  rotating = true;
  if (RectTransform* t = target.Get()) {
    // A release still playing would go on writing the rotation against the drag.
    Tweens::KillTarget(t->GetTransform());
    lastRotation = Signed(t->GetTransform()->LocalEulerAngles());
  }
  OnDragStarted.Raise();
}

void UIRotatingElement::OnDrag(const PointerEventData& pointer) {
  RectTransform* t = target.Get();
  if (t == nullptr) return;
  // Continues from the stored angles because reading the transform back would turn -10 into 350
  // and trip the limit.
  float x = lastRotation.x;
  float y = lastRotation.y;
  // Vertical pointer movement turns about x and horizontal about y, both reversed: a delta.y of 10
  // at speed 0.5 lowers x by 5.
  if (allowVertical) x -= pointer.delta.y * rotationSpeed;
  if (allowHorizontal) y -= pointer.delta.x * rotationSpeed;
  y = Limit(y, limitHorizontal);
  x = Limit(x, limitVertical);
  t->GetTransform()->SetLocalEulerAngles(Vector3(x, y, lastRotation.z));
  lastDelta = pointer.delta;
  // Stores the limited angles, so dragging back from a limit responds at once and has no excess to
  // unwind.
  lastRotation = Vector3(x, y, lastRotation.z);
}

void UIRotatingElement::OnEndDrag(const PointerEventData&) {
  rotating = false;
  if (RectTransform* rect = target.Get()) {
    Transform& t = *rect->GetTransform();
    // The last pointer step is used directly as degrees: (8, -3) with both axes allowed throws by
    // x 3, y -8.
    const Vector3 thrown(allowVertical ? -lastDelta.y : 0, allowHorizontal ? -lastDelta.x : 0, 0);
    const Vector3 end = t.LocalEulerAngles() + thrown;
    Tweens::KillTarget(&t);
    Sequence release = Tweens::NewSequence();
    release.Append(TransformTweens::LocalRotate(t, end, kThrowSeconds).SetEase(Ease::OutQuad));
    if (!autoRotateHorizontal && !autoRotateVertical) {
      release.Append(TransformTweens::LocalRotate(t, initialRotation, kReturnSeconds)
                         .SetEase(Ease::InOutQuad));
    } else {
      // An automatic axis goes as far as its speed would carry it in the same time: from 40 at
      // speed 20 to 40 + 20 * 0.75 = 55. The other axis goes back to its starting angle.
      const Vector3 onwards(
          autoRotateVertical ? end.x + autoRotateVerticalSpeed * kReturnSeconds : initialRotation.x,
          autoRotateHorizontal ? end.y + autoRotateHorizontalSpeed * kReturnSeconds
                               : initialRotation.y,
          initialRotation.z);
      release.Append(
          TransformTweens::LocalRotate(t, onwards, kReturnSeconds).SetEase(Ease::InQuad));
    }
    release.SetTarget(&t);
  }
  OnDragEnded.Raise();
}

void UIRotatingElement::Update() {
  if ((!autoRotateHorizontal && !autoRotateVertical) || rotating) return;
  RectTransform* rect = target.Get();
  if (rect == nullptr) {
    // Logged once, since this runs every frame.
    if (!missingTargetLogged_) Log::Error("UIRotatingElement on {} has no target", Name());
    missingTargetLogged_ = true;
    return;
  }
  Transform& t = *rect->GetTransform();
  Vector3 euler = t.LocalEulerAngles();
  // Scaled by frame time, so the speed is in degrees per second at any frame rate.
  if (autoRotateHorizontal) euler.y += autoRotateHorizontalSpeed * Time::DeltaTime();
  if (autoRotateVertical) euler.x += autoRotateVerticalSpeed * Time::DeltaTime();
  t.SetLocalEulerAngles(euler);
}

Tween UIRotatingElement::Spin(float angle, float duration) {
  RectTransform* rect = target.Get();
  if (rect == nullptr) return Tween();
  // The angle is added to the present rotation and may exceed a full turn: 720 means two turns.
  return TransformTweens::LocalRotate(*rect->GetTransform(), Vector3(0, angle, 0), duration,
                                      RotateMode::Beyond360)
      .SetRelative()
      .SetEase(Ease::OutQuart);
}

void UIRotatingElement::Kill() {
  if (RectTransform* rect = target.Get()) Tweens::KillTarget(rect->GetTransform(), true);
}
