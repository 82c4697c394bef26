#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/CameraConfig.h"
#include "player/CinemaCameraController.h"
#include "tween/Tween.h"

namespace eng {
class Transform;
class VirtualCamera;
struct CameraNoise;
}  // namespace eng

// The look of a virtual camera (on the same object): the touch axes turn the parent of its follow
// point within the spot's limits, shots kick the view up and it settles back, and explosions shake
// it through the camera's noise channel. With the spot's tree the follow point is the holder
// "Cam/Extra/Offset" and the turned node is "Cam/Extra": the holder swings around a pivot above
// the spot, at the third-person distance behind it while the third-person view is live.
class SphericalCamera : public eng::Behaviour {
  ENG_OBJECT(SphericalCamera, eng::Behaviour)

 public:
  static constexpr const char* kAxisY = "CameraY";
  static constexpr const char* kAxisX = "CameraX";

  // Takes the virtual camera, its noise and its follow point; the config is the spot's record,
  // shared with the controls.
  void Initialize(std::shared_ptr<CameraConfig> config);
  // From the controls each frame: turns by the axes "CameraY" (pitch, clamped to the spot's
  // range) and "CameraX" (yaw, clamped unless the game has ended) and plays the recoil out.
  // Nothing before Initialize or while time stands still.
  void GameUpdate(float deltaTime);
  // Shakes the view for an explosion at `source`: full `gain` and `freq` within 15 units of the
  // player, a tenth beyond 150, in proportion between; fading out over `time` scaled seconds.
  // Nothing without a player or while the remote "gameplay_explosion_shake_enabled" is 0.
  void Shake(const eng::Vector3& source, float gain, float freq, float time);
  // Kicks the view up by `power` times the gun's stability value in one frame; it settles back
  // at the remote "physics_recoil_regain_speed" degrees per second. A shot kicks with the remote
  // "physics_recoil_power". Nothing without a player.
  void AddRecoil(float power);
  // The player's gun's stability value that scales the recoil.
  float GetUpgradedValue() const { return _upgrade; }
  // The player this rig measures from: its body (shakes fade with the distance from it) and its
  // gun's stability value. Null clears it.
  void SetPlayer(eng::Transform* player, float stability);
  // The follow point sits at the third-person distance for ThirdPerson, at the pivot otherwise.
  void ZoomChanged(float fov, Cameras type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RegainControl(float deltaTime);

  eng::Ref<eng::VirtualCamera> _vcam;
  std::shared_ptr<CameraConfig> _config;
  eng::Ref<eng::Transform> _followTarget;
  eng::Ref<eng::Transform> _actualTarget;
  float _recoil = 0;
  float _regain = 0;
  float _recoilPower = 0;
  eng::Ref<eng::Transform> _player;
  float _upgrade = 0;
  bool _gameEnd = false;
  eng::Tween _shakeTween;
  eng::ScopedConnection zoomChanged_;
  eng::ScopedConnection gameStatus_;
};
