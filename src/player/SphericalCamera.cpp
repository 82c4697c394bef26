/*
 * Turns axis input into the rotation of the follow point's parent and lays recoil and explosion
 * shake over it. Until Initialize has supplied a virtual camera and a config, GameUpdate does
 * nothing. AddRecoil only stores a kick: the next GameUpdate applies it in its turn, then
 * RegainControl works out the step that the following frame turns back. Shake runs apart from
 * this, as a tween on the camera's noise.
 */
#include "player/SphericalCamera.h"

#include <algorithm>
#include <utility>

#include "camera/InputAxis.h"
#include "camera/VirtualCamera.h"
#include "core/GameEvents.h"
#include "core/util/MiscExtensions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "math/Quaternion.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "tween/Tweens.h"

ENG_REGISTER(SphericalCamera)

void SphericalCamera::OnEnable() {
  zoomChanged_ =
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &SphericalCamera::ZoomChanged);
  // Each status change counts as the end, whatever the status; nothing in this class clears the
  // flag again.
  gameStatus_ = GameEvents::onGameStatusChanged.Subscribe(
      this, [this](ObjectivesStatus, const ObjectivesStatusData&) { _gameEnd = true; });
}

void SphericalCamera::OnDisable() {
  zoomChanged_.Disconnect();
  gameStatus_.Disconnect();
}

void SphericalCamera::Initialize(std::shared_ptr<CameraConfig> config) {
  _config = std::move(config);
  _vcam = GetComponent<eng::VirtualCamera>();
  eng::Transform* follow = _vcam ? _vcam->Follow() : nullptr;
  _actualTarget = follow;
  // Two nodes share the work: this parent is rotated by GameUpdate, while the follow point itself
  // is only slid along z by ZoomChanged.
  _followTarget = follow != nullptr ? follow->Parent() : nullptr;
}

void SphericalCamera::SetPlayer(eng::Transform* player, float stability) {
  _player = player;
  _upgrade = player != nullptr ? stability : 0;
}

void SphericalCamera::GameUpdate(float deltaTime) {
  if (!_vcam || !_config || MiscExtensions::Approx(eng::Time::timeScale, 0)) return;
  const float ay = eng::InputAxis::Get(kAxisY);
  const float ax = eng::InputAxis::Get(kAxisX);
  if (_vcam->Follow() != nullptr && _followTarget) {
    const eng::Vector3 euler = _followTarget->LocalEulerAngles();
    // DeltaAngle brings the angle into the range -180 to 180 before the clamp, so a pitch read
    // back as 350 counts as -10 against the limits.
    const float pitch =
        std::clamp(eng::Mathf::DeltaAngle(0, euler.x) - ay, _config->min.y, _config->max.y);
    float yaw = eng::Mathf::DeltaAngle(0, euler.y) + ax;
    if (!_gameEnd) yaw = std::clamp(yaw, _config->min.x, _config->max.x);
    _followTarget->SetLocalEulerAngles({pitch - _recoil + _regain, yaw, 0});
  }
  RegainControl(deltaTime);
}

void SphericalCamera::RegainControl(float deltaTime) {
  // The kick was applied by this frame's turn; from here on the view comes back a step a frame.
  if (_recoil > 0) {
    _recoil = 0;
    _regain = 0;
  }
  if (_regain < _recoilPower) {
    // Applied by the next frame's turn, not this one. At a speed of 20 and a frame of 0.02 s the
    // step is 0.4 degrees, which also comes off the remaining _recoilPower.
    _regain = TelvKit::gameConfig().physics_recoil_regain_speed * deltaTime;
    _recoilPower -= _regain;
  } else {
    _recoil = 0;
    _regain = 0;
    _recoilPower = 0;
  }
}

void SphericalCamera::AddRecoil(float power) {
  if (!_player) return;
  // A new kick replaces what is left of the last one, it does not add to it. Power 2 with a
  // stability of 0.5 kicks by 1 degree.
  _recoil = _recoilPower = power * _upgrade;
}

void SphericalCamera::ZoomChanged(float, Cameras type) {
  if (!_actualTarget || !_config) return;
  eng::Vector3 local = _actualTarget->LocalPosition();
  local.z = type == Cameras::ThirdPerson ? _config->offset.z : 0;
  _actualTarget->SetLocalPosition(local);
}

void SphericalCamera::Shake(const eng::Vector3& source, float gain, float freq, float time) {
  if (TelvKit::gameConfig().gameplay_explosion_shake_enabled == 0 || !_player || !_vcam) return;
  const float distance = eng::Vector3::Distance(source, _player->Position());
  // At the player's own position (distance 0) the quotient is endless and the shake full.
  const float k = std::clamp(15 / distance, 0.1f, 1.0f);
  eng::CameraNoise& noise = _vcam->Noise();
  // Noise still running goes into the new peak, so close explosions build up. At 30 units k is 15
  // / 30 = 0.5, so a gain of 2 adds 1 to the current amplitude; of the current frequency only half
  // is kept.
  const float g0 = k * gain + noise.amplitudeGain;
  const float f0 = k * freq + noise.frequencyGain * 0.5f;
  // The old fade has to stop first, or it would go on writing its own values over the new peak.
  _shakeTween.Kill();
  noise.amplitudeGain = g0;
  noise.frequencyGain = f0;
  eng::VirtualCamera* vcam = _vcam.Get();
  _shakeTween = eng::Tweens::To([] { return 1.0f; },
                                [vcam, g0, f0](float factor) {
                                  vcam->Noise().amplitudeGain = g0 * factor;
                                  vcam->Noise().frequencyGain = f0 * factor;
                                },
                                0.0f, time)
                    .SetTarget(vcam);
}
