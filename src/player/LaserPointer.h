#pragma once

#include <cstdint>

#include "anim/LineRenderer.h"
#include "camera/Camera.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "player/CinemaCameraController.h"

class Actor;
class Player;

// A gun's laser sight: a line from the gun and a dot where the screen centre points, placed after
// each frame's camera moves. On the player's own gun (a Player above it) it aims with the main
// camera and shows only in the third-person view; on the hands' copy it aims with the hands
// camera. It hides while the player reloads or is dead, and for the rest of the scene once any
// actor escapes. Without a player it does nothing.
class LaserPointer : public eng::Behaviour {
  ENG_OBJECT(LaserPointer, eng::Behaviour)

 public:
  // Every layer but "Player" (11), "SFXCatcher" (12) and "Bullet" (17); laser beams aim with it
  // too.
  static constexpr uint32_t kLayerMask = ~((1u << 11) | (1u << 12) | (1u << 17));
  static constexpr float kReach = 100;
  static constexpr float kMissLength = 40;

  // The dot.
  eng::Ref<eng::GameObject> target;
  bool shutDown = false;

  // GameEvents::onActorEscaped: hidden for good.
  void ShutDown(Actor* actor);
  // CinemaCameraController::onCamChange: the player's own gun shows its sight only in the
  // third-person view (never once shut down).
  void OnCameraChange(Cameras camType);

  // What the screen centre of `cam` points at within `reach`, on the pointer layers: true with
  // the hit point in `point`.
  static bool Aim(const eng::Camera& cam, float reach, eng::Vector3& point);
  // `distance` ahead of the camera, where a sight that hits nothing ends.
  static eng::Vector3 Ahead(const eng::Camera& cam, float distance);
  // The line runs from `from` to `to` (at least two points; the inner ones are left alone).
  static void Span(eng::LineRenderer& line, const eng::Vector3& from, const eng::Vector3& to);

  bool Is1stPerson() const { return _is1stPerson; }
  eng::Camera* UseCam() const { return _useCam.Get(); }

  static void Reflect(eng::TypeBuilder<LaserPointer>& t) {
    t.Field("target", &LaserPointer::target).Field("shutDown", &LaserPointer::shutDown);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBeforeRender() override;

 private:
  void Show(bool on);
  // The AI director's player, looked up again while there is none.
  Player* FindPlayer();

  eng::Ref<eng::Camera> _cam;
  eng::Ref<eng::Camera> _60fovCam;
  eng::Ref<eng::Camera> _useCam;
  eng::Ref<Player> _player;
  eng::Ref<eng::LineRenderer> _line;
  bool _is1stPerson = false;
  eng::ScopedConnection camChange_;
  eng::ScopedConnection escaped_;
};
