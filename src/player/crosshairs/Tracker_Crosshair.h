#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Vector2.h"
#include "player/UICrosshair.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

class Enemy;

namespace eng {
class Camera;
}

// A crosshair that keeps track of the level's enemies: a marker per living enemy on a small disc
// around the centre (it fades out as its enemy comes under the crosshair), a ring of bars that
// swell toward the enemies' directions, and a lock mark while the view centre is on a target.
// The markers are the children of `trackerHolder`, each with its own image; enemies beyond the
// markers there are go unmarked.
class Tracker_Crosshair : public UICrosshair {
  ENG_OBJECT(Tracker_Crosshair, UICrosshair)

 public:
  // Bars facing an enemy swell most, falling off to none this many bars away.
  static constexpr float kWaveRange = 10;
  static constexpr float kWaveBase = 0.15f;
  static constexpr float kWavePulse = 0.1f;
  static constexpr float kFollowSpeed = 10;
  static constexpr float kFade = 0.1f;
  static constexpr float kLockScale = 0.5f;

  eng::Ref<eng::Transform> trackerHolder;
  // x: markers nearer the disc centre than this fade out; y: markers stay this near the canvas
  // origin (canvas world units).
  eng::Vector2 trackingMinMax{1.1f, 2};
  // Copies of the bar in the ring.
  int waveCount = 120;
  eng::Ref<eng::RectTransform> targetLock;
  // The bar template, itself the ring's first bar.
  eng::Ref<eng::RectTransform> wave;

  bool Locked() const { return locked; }
  // From false to true plays the lock sound.
  void SetLocked(bool value);

  const std::vector<eng::Ref<eng::RectTransform>>& Markers() const { return _trackers; }
  const std::vector<eng::Ref<eng::RectTransform>>& Waves() const { return _waves; }
  // How much bar `bar` of a ring of `bars` swells for an enemy at `angle` degrees: 1 for the bar
  // facing it, falling linearly to 0 at kWaveRange bars away (the ring wraps around).
  static float WaveFraction(int bar, int bars, float angle);
  // The angle, 0 to 360 degrees, of a marker about the holder.
  float MarkerAngle(const eng::Transform& marker) const;

  static void Reflect(eng::TypeBuilder<Tracker_Crosshair>& t) {
    t.Field("trackerHolder", &Tracker_Crosshair::trackerHolder)
        .Field("trackingMinMax", &Tracker_Crosshair::trackingMinMax)
        .Field("waveCount", &Tracker_Crosshair::waveCount)
        .Field("targetLock", &Tracker_Crosshair::targetLock)
        .Field("wave", &Tracker_Crosshair::wave);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void BuildRing();
  void Pulse(size_t bar);
  void FollowEnemies(float delta);
  void CheckLock();

  eng::Ref<eng::Camera> _cam;
  std::vector<eng::Ref<eng::RectTransform>> _trackers;
  std::vector<eng::Ref<eng::Image>> _trackerImages;
  std::vector<eng::Ref<Enemy>> _enemies;
  std::vector<eng::Ref<eng::RectTransform>> _waves;
  bool locked = false;
};
