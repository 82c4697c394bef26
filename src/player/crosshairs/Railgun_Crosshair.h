#pragma once

#include "core/util/Spinner.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/ILockable.h"
#include "player/UICrosshair.h"
#include "player/crosshairs/SoundWaves.h"
#include "ui/RectTransform.h"

namespace eng {
class Camera;
}

// The railgun's crosshair: a triangle that snaps onto a target near the view centre and carries
// the firing point with it, so a snapped shot goes to the target. The snap holds while the target
// lives and the triangle stays within `radius` of the centre, even when the view slips off it;
// meanwhile the sound waves play and the rings turn faster.
class Railgun_Crosshair : public UICrosshair {
  ENG_OBJECT(Railgun_Crosshair, UICrosshair)

 public:
  // The shares of the way the triangle moves per second, toward a target and back to rest.
  static constexpr float kSnapSpeed = 6;
  static constexpr float kReturnSpeed = 10;
  static constexpr float kSnappedSpin = 4;

  // The snap marker and firing point; its first child shows while snapped.
  eng::Ref<eng::RectTransform> triangle;
  eng::Ref<SoundWaves> soundWaves;
  eng::Ref<Spinner> innerCircle;
  eng::Ref<Spinner> outerCircle;
  // Canvas units from the centre within which the snap holds.
  float radius = 225;

  // Where the triangle lies on the screen, as the interface camera shows it.
  eng::Vector2 GetScreenPos() const override;
  // A light pulse, when the remote "taptic_on_railgun_snap" allows.
  void Haptic();
  ILockable* Target() const { return enemy.Get(); }

  static void Reflect(eng::TypeBuilder<Railgun_Crosshair>& t) {
    t.Field("triangle", &Railgun_Crosshair::triangle)
        .Field("soundWaves", &Railgun_Crosshair::soundWaves)
        .Field("innerCircle", &Railgun_Crosshair::innerCircle)
        .Field("outerCircle", &Railgun_Crosshair::outerCircle)
        .Field("radius", &Railgun_Crosshair::radius)
        .Method("Haptic", &Railgun_Crosshair::Haptic);
  }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Snap(ILockable& target, float delta);
  void Release(float delta);
  void SetSpin(float speed);

  eng::Ref<eng::Camera> _cam;
  eng::Ref<eng::GameObject> _childHolder;
  eng::Vector3 _returnPos;
  eng::Ref<ILockable> enemy;
};
