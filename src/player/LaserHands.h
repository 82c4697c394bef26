#pragma once

#include <vector>

#include "anim/LineRenderer.h"
#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "player/FirstPersonHands.h"

// The hands of a laser gun: no recoil, muzzle or shell, but a beam from the copy's muzzle to
// what the screen centre points at, kept on while shots keep coming.
class LaserHands : public FirstPersonHands {
  ENG_OBJECT(LaserHands, FirstPersonHands)

 public:
  // Seconds the beam stays on after a shot (scaled time).
  static constexpr float kBeamTime = 0.15f;
  // How far the beam finds what it hits, and how far ahead it reaches when nothing is there.
  static constexpr float kReach = 20;
  static constexpr float kMissLength = 35;

  // The copy's beam (its special effect, with the beam's line renderers) and the effect where
  // the beam ends (its second special effect).
  void SetGun(Gun* gun) override;
  // The beam on for kBeamTime more seconds; a beam already on only has its time refreshed.
  void PlayShoot() override;

  float BeamTimeLeft() const { return _timer; }

 protected:
  void Start() override;
  void Update() override;
  // Lines from the muzzle to the aim, after the frame's camera moves.
  void OnBeforeRender() override;

 private:
  eng::Ref<eng::GameObject> _laser;
  std::vector<eng::Ref<eng::LineRenderer>> _laserRenderers;
  eng::Ref<eng::GameObject> _endPointEffect;
  eng::Ref<eng::Camera> _cam;
  float _timer = 0;
  eng::Ref<eng::Animator> _gunAnimator;
};
