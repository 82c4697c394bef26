/*
 * Picks the live virtual camera by giving it a higher priority than the rest, and drives the zoom,
 * the kill cam and the second perspective camera. Initialize stores the shared settings that ToFov
 * needs to choose a view. A zoom passes through ToFov, which sets the lens, lets ChangeCam pick
 * the view and then raises onZoomLevelsUpdate. KillCamSetup sets a flag that makes ChangeCam and
 * SetFov return early, while its own tween still calls ToFov.
 */
#include "player/CinemaCameraController.h"

#include <algorithm>
#include <utility>

#include "camera/Camera.h"
#include "camera/VirtualCamera.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/SphericalCamera.h"
#include "tween/Tweens.h"

ENG_REGISTER(CinemaCameraController)

namespace {

const bool kCinemaCameraControllerReset =
    (eng::ResetRegistry::Add(&CinemaCameraController::Reset), true);

constexpr int kIdle = 10;
constexpr int kLive = 11;
constexpr int kKillCam = 12;
constexpr float kKillCamFov = 62;
constexpr float kKillCamZoomTime = 0.5f;

}  // namespace

// The events are static and outlive a scene, so listeners left from an earlier run are dropped
// here.
void CinemaCameraController::Reset() {
  onZoomLevelsUpdate.Clear();
  onCamChange.Clear();
  onExtraFov.Clear();
}

void CinemaCameraController::Awake() {
  The::Camera = this;
  // Kept so that HandlePerspectiveCam can restore the view after hiding it with mask 0; without a
  // main camera it stays at -1, all bits set.
  if (const eng::Camera* main = eng::Camera::Main()) _cullingMask = main->CullingMask();
}

void CinemaCameraController::OnEnable() {
  extraFov_ = onExtraFov.Subscribe(this, &CinemaCameraController::OnExtraFov);
}

void CinemaCameraController::OnDisable() {
  extraFov_.Disconnect();
}

eng::VirtualCamera* CinemaCameraController::CameraOf(Cameras type) const {
  const eng::Ref<eng::VirtualCamera>* found = cameras.Find(type);
  return found != nullptr ? found->Get() : nullptr;
}

void CinemaCameraController::Initialize(std::shared_ptr<CameraConfig> camConfig) {
  _config = std::move(camConfig);
  if (!_config) return;
  // OnExtraFov overwrites minMaxZooms.x, so the base is kept apart and extras replace one another:
  // a base of 20 with -5 and then -8 gives 12, not 7.
  _defaultMaxFov = _config->minMaxZooms.x;
  for (const Cameras type : {Cameras::FirstPerson, Cameras::ThirdPerson}) {
    if (eng::VirtualCamera* vcam = CameraOf(type)) vcam->SetFollow(_config->lockTarget.Get());
  }
  ChangeCam(Cameras::ThirdPerson, kLive);
  // _cam is filled by ChangeCam, so the look is initialised after it.
  if (SphericalCamera* cam = _cam.Get()) cam->Initialize(_config);
}

void CinemaCameraController::ChangeCam(Cameras camType, int priority) {
  if (camType == _activeCam || _killCamActivated) return;
  // All go idle first, so when one camera serves several views the chosen priority is the last one
  // written to it.
  for (auto& [type, vcam] : cameras) {
    if (vcam) vcam->SetPriority(kIdle);
  }
  eng::VirtualCamera* chosen = CameraOf(camType);
  if (chosen != nullptr) chosen->SetPriority(priority);
  _activeCam = camType;
  _cam = chosen != nullptr ? chosen->GetComponent<SphericalCamera>() : nullptr;
  onCamChange.Raise(camType);
}

void CinemaCameraController::ToFov(float fov) {
  if (eng::VirtualCamera* first = CameraOf(Cameras::FirstPerson)) first->SetFieldOfView(fov);
  // With a threshold of 60, a zoom to 59 shows the first-person view and a zoom to 60 the
  // third-person one.
  if (_config) ChangeCam(fov < _config->fov ? Cameras::FirstPerson : Cameras::ThirdPerson, kLive);
  _fov = fov;
  onZoomLevelsUpdate.Raise(fov, _activeCam);
}

void CinemaCameraController::SetFov(float fov) {
  if (!_killCamActivated) ToFov(fov);
}

void CinemaCameraController::OnExtraFov(float v) {
  if (!_config) return;
  // Written to the shared record, so Controls::GetTargetFov zooms to the new limit as well.
  _config->minMaxZooms.x = _defaultMaxFov + v;
  if (!_killCamActivated) ToFov(_config->minMaxZooms.x);
}

float CinemaCameraController::GetFirstPersonFov() const {
  const eng::VirtualCamera* first = CameraOf(Cameras::FirstPerson);
  return first != nullptr ? first->FieldOfView() : 60;
}

void CinemaCameraController::SetFirstPersonFov(float to) {
  if (eng::VirtualCamera* first = CameraOf(Cameras::FirstPerson)) first->SetFieldOfView(to);
}

float CinemaCameraController::GetFovMoveCorrection() const {
  // A lens at 15 over a threshold of 60 gives 0.25. A zero threshold gives 1 instead of a division
  // by zero.
  return _config && _config->fov != 0 ? GetFirstPersonFov() / _config->fov : 1;
}

SphericalCamera* CinemaCameraController::GetMainCam() const {
  return _cam.Get();
}

void CinemaCameraController::ShakeMainCam(const eng::Vector3& source, float gain, float freq,
                                          float time) {
  const CinemaCameraController* rig = The::Camera.Get();
  SphericalCamera* look = rig == nullptr ? nullptr : rig->GetMainCam();
  if (look != nullptr) look->Shake(source, gain, freq, time);
}

void CinemaCameraController::UsePerspectiveCam(bool hideMain) {
  ++_perspectiveCameraCounter;
  if (hideMain) ++_mainCamCounter;
  HandlePerspectiveCam();
}

void CinemaCameraController::ReleasePerspective(bool showMain) {
  --_perspectiveCameraCounter;
  if (showMain) --_mainCamCounter;
  HandlePerspectiveCam();
}

// Both states are worked out afresh from the counters: after two borrowers and one release the
// count is 1 and the second camera stays on. A caller that passed hideMain must pass showMain on
// release, or the main camera's count no longer returns to 0.
void CinemaCameraController::HandlePerspectiveCam() {
  if (eng::Camera* second = perspective.Get())
    second->GetGameObject()->SetActive(_perspectiveCameraCounter > 0);
  if (eng::Camera* main = eng::Camera::Main())
    main->SetCullingMask(_mainCamCounter > 0 ? 0 : _cullingMask);
}

void CinemaCameraController::SetSpherical() {
  if (SphericalCamera* cam = _cam.Get()) cam->Initialize(_config);
}

void CinemaCameraController::GameUpdate(float deltaTime) {
  if (SphericalCamera* cam = _cam.Get()) cam->GameUpdate(deltaTime);
}

void CinemaCameraController::SetPlayer(eng::Transform* player, float stability) {
  _player = player;
  // Covers the idle cameras too, so a view switched to later already has the player.
  for (auto& [type, vcam] : cameras) {
    SphericalCamera* look = vcam ? vcam->GetComponent<SphericalCamera>() : nullptr;
    if (look != nullptr) look->SetPlayer(player, stability);
  }
}

void CinemaCameraController::KillCamSetup(eng::Transform* target, eng::Transform* body) {
  eng::VirtualCamera* bullet = CameraOf(Cameras::Bullet);
  if (target == nullptr || !_player || bullet == nullptr ||
      TelvKit::gameConfig().cinematic_kill_cam == 0)
    return;
  _killCamTween.Kill();
  // Starts from the last zoom applied, kept in _fov. It calls ToFov directly because SetFov does
  // nothing once the kill cam flag is set.
  _killCamTween = eng::Tweens::To([this] { return _fov; }, [this](float fov) { ToFov(fov); },
                                  kKillCamFov, kKillCamZoomTime)
                      .SetTarget(this)
                      .OnComplete([this] { PlayKillCam(); });
  eng::Transform* focus = body != nullptr ? body : target;
  bullet->SetFollow(focus);
  bullet->SetLookAt(focus);
  const eng::Vector3 from = _player->Position();
  const eng::Vector3 to = target->Position() + eng::Vector3::up() * 1.5f;
  // At distance 10 k is 0.3, so the camera sits 70% of the way to the target. At distance 3 k
  // would be 1 and is cut to 0.5, the halfway point; from 60 on it stays at 0.05, or 95% of the
  // way.
  const float k = std::clamp(3 / eng::Vector3::Distance(from, target->Position()), 0.05f, 0.5f);
  bullet->PlaceAt(eng::Vector3::LerpUnclamped(from, to, 1 - k));
  _killCamActivated = true;
}

void CinemaCameraController::PlayKillCam() {
  // Sets the priority directly, as ChangeCam refuses while the kill cam flag is set; _activeCam
  // and _cam therefore keep the view that was live before.
  if (eng::VirtualCamera* bullet = CameraOf(Cameras::Bullet)) bullet->SetPriority(kKillCam);
}
