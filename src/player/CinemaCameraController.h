#pragma once

#include <cstdint>
#include <memory>

#include "camera/Camera.h"
#include "camera/VirtualCamera.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SerializableMap.h"
#include "math/Vector3.h"
#include "player/CameraConfig.h"
#include "tween/Tween.h"

namespace eng {
class Transform;
}  // namespace eng

class SphericalCamera;

// The kinds of view, by the virtual camera that gives each.
enum class Cameras : int32_t { Default = 0, FirstPerson = 1, ThirdPerson = 2, Bullet = 3 };

// The level's camera switcher (The::Camera): of its virtual cameras, one per view, the chosen one
// is live (priority 11 over the idle ones' 10, the kill cam 12). Zooming below the spot's
// threshold switches from the third-person view to the first-person scope; after a loss the kill
// cam follows the bullet's victim and ends all switching for the scene. It also counts the menu
// screens that borrow the second perspective camera and hide the main one.
class CinemaCameraController : public eng::Behaviour {
  ENG_OBJECT(CinemaCameraController, eng::Behaviour)

 public:
  // Set in the scene; one virtual camera may serve several views.
  eng::SerializableMap<Cameras, eng::Ref<eng::VirtualCamera>> cameras;
  // The second camera that menus show their models through.
  eng::Ref<eng::Camera> perspective;

  // A new zoom field of view and the view that shows it.
  static inline eng::Event<float, Cameras> onZoomLevelsUpdate;
  static inline eng::Event<Cameras> onCamChange;
  // More zoom for the scope, added to the spot's most zoomed-in field of view.
  static inline eng::Event<float> onExtraFov;

  // At level load: the spot's settings; the first- and third-person cameras follow its holder and
  // the third-person view goes live.
  void Initialize(std::shared_ptr<CameraConfig> camConfig);
  // Makes the view live with `priority`, the others idle at 10; raises onCamChange. Nothing when
  // it is live already or the kill cam runs.
  void ChangeCam(Cameras camType, int priority);
  // Applies a zoom: the first-person lens takes it, and the view is the scope below the spot's
  // threshold, the third-person view at or above it; raises onZoomLevelsUpdate.
  void ToFov(float fov);
  // ToFov unless the kill cam runs.
  void SetFov(float fov);
  // The first-person lens: the zoom, also while the third-person view is live. 60 without one.
  float GetFirstPersonFov() const;
  void SetFirstPersonFov(float to);
  // The zoom over the threshold: drags turn slower when zoomed in.
  float GetFovMoveCorrection() const;
  Cameras GetCurrentCamType() const { return _activeCam; }
  // The live view's look, or null when its camera has none.
  SphericalCamera* GetMainCam() const;
  // Shakes the live view's look of the level's rig (The::Camera) for an explosion at `source`
  // (SphericalCamera::Shake); nothing without a rig or while the live view has no look (the
  // default view, the bullet kill cam).
  static void ShakeMainCam(const eng::Vector3& source, float gain, float freq, float time);
  eng::Camera* GetPerspectiveCamera() const { return perspective.Get(); }
  // A menu borrows the perspective camera, and with hideMain also hides the main camera's view
  // (culling mask 0); ReleasePerspective gives them back. Counted, so nested menus agree.
  void UsePerspectiveCam(bool hideMain);
  void ReleasePerspective(bool showMain);
  // Initialises the live view's look with the settings again.
  void SetSpherical();
  // The live view's look, each frame.
  void GameUpdate(float deltaTime);
  // The player the kill cam starts from; every look of the rig gets it too (see
  // SphericalCamera::SetPlayer). Null clears it.
  void SetPlayer(eng::Transform* player, float stability);
  // After a loss: zooms out to 62 over half a (scaled) second and then cuts to the bullet camera,
  // which follows and looks at `body` (the victim's body bone; `target` when null) from the way
  // between the player and 1.5 above `target`: the nearer the target, the nearer the player
  // (k = clamp(3 / distance, 0.05, 0.5), placed at 1 - k of the way). From then on no switch or
  // zoom changes the view. Nothing without a target, a player or a bullet camera, or while the
  // remote "cinematic_kill_cam" is 0.
  void KillCamSetup(eng::Transform* target, eng::Transform* body = nullptr);
  // The bullet camera goes live (priority 12).
  void PlayKillCam();
  bool IsKillCamActive() const { return _killCamActivated; }

  static void Reset();

  static void Reflect(eng::TypeBuilder<CinemaCameraController>& t) {
    t.Field("cameras", &CinemaCameraController::cameras)
        .Field("perspective", &CinemaCameraController::perspective);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::VirtualCamera* CameraOf(Cameras type) const;
  void OnExtraFov(float v);
  void HandlePerspectiveCam();

  Cameras _activeCam = Cameras::Default;
  std::shared_ptr<CameraConfig> _config;
  float _fov = 60;
  eng::Ref<SphericalCamera> _cam;
  bool _killCamActivated = false;
  int _cullingMask = -1;
  int _perspectiveCameraCounter = 0;
  int _mainCamCounter = 0;
  float _defaultMaxFov = 0;
  eng::Ref<eng::Transform> _player;
  eng::Tween _killCamTween;
  eng::ScopedConnection extraFov_;
};
