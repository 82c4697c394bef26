#pragma once

#include <vector>

#include "engine/Ref.h"
#include "math/Vector2.h"
#include "player/ILockable.h"
#include "player/UICrosshair.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace eng {
class Camera;
}

// The triangle launcher's crosshair: with a finger on the screen, holding the view centre on a
// living target for `_lockTime` seconds locks it, up to three; each lock hands the locked list to
// the gun (a GunTriangleLauncher), whose next rocket splits into seekers at them. The progress of
// a lock under way shows in the radial fill and in its slot's bar; it decays at half speed while
// the view is off the candidate (at twice that while it rests on a target already locked) and
// drops at once when the finger lifts. The locks last until the crosshair shows again.
class TriangleLauncherCrosshair : public UICrosshair {
  ENG_OBJECT(TriangleLauncherCrosshair, UICrosshair)

 public:
  static constexpr size_t kMaxLocks = 3;
  static constexpr float kCastRadius = 0.25f;
  static constexpr float kFollowSpeed = 10;
  static constexpr float kDecay = 0.5f;

  eng::Ref<eng::Image> radialFill;
  // One bar and one mark per lock slot.
  std::vector<eng::Ref<eng::Image>> horizontalFills;
  std::vector<eng::Ref<eng::RectTransform>> lockSprites;
  // Seconds of holding that lock a target.
  float _lockTime = 1;
  // y: the lock marks stay this near the canvas origin (canvas world units).
  eng::Vector2 trackingMinMax{1.1f, 2};

  const std::vector<eng::Ref<ILockable>>& Lockables() const { return lockables; }
  ILockable* Candidate() const { return enemy.Get(); }
  float Progress() const { return _timer; }

  static void Reflect(eng::TypeBuilder<TriangleLauncherCrosshair>& t) {
    t.Field("radialFill", &TriangleLauncherCrosshair::radialFill)
        .Field("horizontalFills", &TriangleLauncherCrosshair::horizontalFills)
        .Field("lockSprites", &TriangleLauncherCrosshair::lockSprites)
        .Field("_lockTime", &TriangleLauncherCrosshair::_lockTime)
        .Field("trackingMinMax", &TriangleLauncherCrosshair::trackingMinMax);
  }

 protected:
  // The locks start over.
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool IsLocked(const ILockable* target) const;
  void ProgressLock(float delta);
  void CountBack(float delta);
  void ResetFills();
  // The gun's destinations become the locked list (only a triangle launcher takes them).
  void HandToGun();

  eng::Ref<eng::Camera> _cam;
  float _timer = 0;
  eng::Ref<ILockable> enemy;
  std::vector<eng::Ref<ILockable>> lockables;
  float _factor = 0;
  bool _fingerTouched = false;
};
