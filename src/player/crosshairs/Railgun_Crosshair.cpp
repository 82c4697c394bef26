/*
 * Holds a lock on one target and moves the triangle accordingly. Each Update looks for a target
 * while none is held, then calls either Snap or Release, which drive the marker, its child, the
 * sound waves and the ring speed together. GetScreenPos reads the moved marker, so aiming follows
 * the snap.
 */
#include "player/crosshairs/Railgun_Crosshair.h"

#include "camera/Camera.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/audio/TapticEngine.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "physics/Physics.h"

ENG_REGISTER(Railgun_Crosshair)

void Railgun_Crosshair::Start() {
  _cam = eng::Camera::Main();
  eng::RectTransform* marker = triangle.Get();
  if (marker == nullptr) return;
  marker->GetGameObject()->SetActive(true);
  if (marker->GetTransform()->ChildCount() > 0) {
    _childHolder = marker->GetTransform()->GetChild(0)->GetGameObject();
    _childHolder->SetActive(false);
  }
  // The rest position is taken once, before Update has moved the marker; Release brings it back
  // here.
  _returnPos = marker->GetTransform()->Position();
}

void Railgun_Crosshair::OnDisable() {
  // Update, and with it Release, does not run on a disabled crosshair, so the waves are stopped
  // here.
  if (SoundWaves* waves = soundWaves.Get()) waves->Cancel();
}

eng::Vector2 Railgun_Crosshair::GetScreenPos() const {
  const eng::RectTransform* marker = triangle.Get();
  const eng::Camera* ui = The::UICamera.Get();
  if (marker == nullptr || ui == nullptr) return UICrosshair::GetScreenPos();
  return eng::Vector2(ui->WorldToScreenPoint(marker->GetTransform()->Position()));
}

void Railgun_Crosshair::Haptic() {
  if (TelvKit::gameConfig().taptic_on_railgun_snap == 1) TapticEngine::TriggerLight();
}

void Railgun_Crosshair::Update() {
  const float delta = eng::Time::DeltaTime();
  if (!_cam) _cam = eng::Camera::Main();
  eng::RaycastHit hit;
  const eng::Camera* cam = _cam.Get();
  static const uint32_t mask = eng::ProjectSettings::GetMask({"Enemy", "Hittable"});
  // The ray is cast just while no target is held. A held one is not replaced by another that
  // crosses the centre; it must be released first.
  if (cam != nullptr && !enemy && CentreRay(*cam, mask, hit)) enemy = LockableOf(hit);
  ILockable* target = enemy.Get();
  const eng::RectTransform* marker = triangle.Get();
  // The bound is strict and uses the position before this frame's move: an offset of (100, 200),
  // about 224 long, holds with radius 225, while (180, 135), exactly 225, lets go.
  const bool inRadius = marker != nullptr && marker->AnchoredPosition().Magnitude() < radius;
  if (target != nullptr && target->AliveCheck() && inRadius) {
    Snap(*target, delta);
  } else {
    Release(delta);
  }
}

void Railgun_Crosshair::Snap(ILockable& target, float delta) {
  Sounds::Play(&Sounds::railGunSnapLoop);
  if (eng::GameObject* held = _childHolder.Get()) held->SetActive(true);
  // The step grows with the frame time: 0.02 seconds gives 0.12 toward the target and 0.2 on the
  // way back. The target's point is taken anew each frame, so the marker follows it.
  if (eng::RectTransform* marker = triangle.Get())
    MoveToward(*marker->GetTransform(), CanvasPoint(target.ReturnTarget()), delta * kSnapSpeed);
  if (SoundWaves* waves = soundWaves.Get()) waves->Resume();
  SetSpin(kSnappedSpin);
}

void Railgun_Crosshair::Release(float delta) {
  // Forgetting the target lets the next Update cast the ray again.
  enemy = nullptr;
  if (eng::GameObject* held = _childHolder.Get()) held->SetActive(false);
  if (eng::RectTransform* marker = triangle.Get())
    MoveToward(*marker->GetTransform(), _returnPos, delta * kReturnSpeed);
  if (SoundWaves* waves = soundWaves.Get()) waves->Cancel();
  SetSpin(1);
}

void Railgun_Crosshair::SetSpin(float speed) {
  for (Spinner* ring : {innerCircle.Get(), outerCircle.Get()})
    if (ring != nullptr) ring->AdjustSpeed(speed);
}
