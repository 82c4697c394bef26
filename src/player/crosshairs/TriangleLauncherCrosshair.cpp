/*
 * Turns a held aim into locks for the triangle launcher. Each Update sweeps a capsule through the
 * view centre, then either lets _timer grow for the candidate or lets it run back; a full timer
 * adds the candidate to lockables and passes the list to the gun. The size of lockables doubles as
 * the index of the slot being filled, so the bars and marks share its order.
 */
#include "player/crosshairs/TriangleLauncherCrosshair.h"

#include <algorithm>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/audio/TapticEngine.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "input/Touch.h"
#include "physics/Physics.h"
#include "player/GunTriangleLauncher.h"

ENG_REGISTER(TriangleLauncherCrosshair)

void TriangleLauncherCrosshair::OnEnable() {
  // The list empties before ResetFills, which leaves the bars of taken slots alone, and before
  // HandToGun, which passes on the empty list.
  lockables.clear();
  enemy = nullptr;
  _timer = 0;
  ResetFills();
  for (const eng::Ref<eng::RectTransform>& mark : lockSprites)
    if (eng::RectTransform* m = mark.Get()) m->GetGameObject()->SetActive(false);
  // The gun forgets what the crosshair no longer shows.
  HandToGun();
}

void TriangleLauncherCrosshair::Start() {
  _cam = eng::Camera::Main();
}

// A null target would match an entry whose Ref gives null, so Update checks for null first.
bool TriangleLauncherCrosshair::IsLocked(const ILockable* target) const {
  return std::any_of(lockables.begin(), lockables.end(),
                     [target](const eng::Ref<ILockable>& l) { return l.Get() == target; });
}

void TriangleLauncherCrosshair::Update() {
  const float delta = eng::Time::DeltaTime();
  _fingerTouched = !eng::Touch::Fingers().empty();
  static const uint32_t mask = eng::ProjectSettings::GetMask({"Enemy", "Car"});
  const eng::Camera* cam = _cam.Get();
  eng::RaycastHit hit;
  bool hitSomething = false;
  if (cam != nullptr) {
    const eng::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
    // The capsule's width lets a target slightly beside the exact centre count.
    hitSomething = eng::Physics::CapsuleCast(ray.origin, ray.origin + ray.direction, kCastRadius,
                                             ray.direction, hit, kCentreReach, mask);
  }
  if (hitSomething) {
    ILockable* c = LockableOf(hit);
    const bool locked = c != nullptr && IsLocked(c);
    if (c != nullptr && c->AliveCheck() && !locked && lockables.size() < kMaxLocks &&
        _fingerTouched) {
      // Progress does not carry over from one candidate to the next.
      if (c != enemy.Get()) {
        _timer = 0;
        ResetFills();
      }
      enemy = c;
      ProgressLock(delta);
    } else {
      CountBack(delta);
    }
    // This is a second step on top of the one above: over 0.1 seconds _timer loses 0.05 off target
    // but 0.1 here.
    if (locked) CountBack(delta);
  } else {
    CountBack(delta);
  }
  for (size_t k = 0; k < lockables.size() && k < lockSprites.size(); ++k) {
    ILockable* target = lockables[k].Get();
    eng::RectTransform* mark = lockSprites[k].Get();
    if (target == nullptr || mark == nullptr || !target->AliveCheck()) continue;
    MoveToward(*mark->GetTransform(), CanvasPoint(target->ReturnTarget(), trackingMinMax.y),
               delta * kFollowSpeed);
  }
}

void TriangleLauncherCrosshair::ProgressLock(float delta) {
  // The lock lands on the call after the timer fills: at _lockTime 1 and steps of 0.25, four calls
  // fill it and the fifth locks.
  if (_timer < _lockTime) {
    _timer += delta;
    _factor = _timer / _lockTime;
    if (eng::Image* radial = radialFill.Get()) radial->SetFillAmount(_factor);
    if (lockables.size() < horizontalFills.size())
      if (eng::Image* slot = horizontalFills[lockables.size()].Get()) slot->SetFillAmount(_factor);
    const Sounds* sounds = The::UISounds.Get();
    if (SoundEffect* fill = sounds != nullptr ? sounds->triangleFill.Get() : nullptr)
      fill->Play(1).SetPitch(1 + 2 * _factor);
    return;
  }
  lockables.emplace_back(enemy);
  if (lockables.size() <= lockSprites.size())
    if (eng::RectTransform* mark = lockSprites[lockables.size() - 1].Get())
      mark->GetGameObject()->SetActive(true);
  _timer = 0;
  ResetFills();
  HandToGun();
  TapticEngine::TriggerLight();
  Sounds::Play(&Sounds::triangleLock);
}

void TriangleLauncherCrosshair::CountBack(float delta) {
  if (_timer <= 0) return;
  _timer -= delta * kDecay;
  if (_timer <= 0 || !_fingerTouched) {
    _timer = 0;
    enemy = nullptr;
  }
  ResetFills();
}

void TriangleLauncherCrosshair::ResetFills() {
  _factor = _lockTime > 0 ? _timer / _lockTime : 0;
  if (eng::Image* radial = radialFill.Get()) radial->SetFillAmount(_factor);
  // Slots already locked keep their bars, and min only lowers: at factor 0.4 a bar at 0.5 drops to
  // 0.4 while an empty later one stays empty.
  for (size_t k = lockables.size(); k < horizontalFills.size(); ++k)
    if (eng::Image* slot = horizontalFills[k].Get())
      slot->SetFillAmount(std::min(_factor, slot->FillAmount()));
}

void TriangleLauncherCrosshair::HandToGun() {
  // The cast gives null for another kind of gun or for none.
  if (auto* launcher = dynamic_cast<GunTriangleLauncher*>(CurrentGun()))
    launcher->destinations = lockables;
}
