#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Vector2.h"
#include "player/CinemaCameraController.h"
#include "player/CrosshairEffect.h"
#include "player/Gun.h"
#include "player/UICrosshairShootHandler.h"
#include "player/hud/UIBulletTracker.h"
#include "ui/Image.h"

class FirstPersonHands;
class ILockable;

namespace eng {
class Camera;
struct RaycastHit;
}  // namespace eng

// The base of every crosshair: the point on the screen that shots go through and the extra zoom
// it asks for, for one kind of view. The controls aim through the crosshair of the live view.
// A crosshair also carries the gun's ammunition display, the scope picture of its fitted zoom
// attachment, the parts hidden when the level ends, the first-person hands (through its shoot
// handler) and its spread effect; all of them are optional.
class UICrosshair : public eng::Behaviour {
  ENG_OBJECT(UICrosshair, eng::Behaviour)

 public:
  // The aiming point, on the interface canvas.
  eng::Ref<eng::Transform> crossHairCenter;
  Cameras type = Cameras::FirstPerson;
  // Takes the picture of the gun's zoom attachment when that has one.
  eng::Ref<eng::Image> scope;
  eng::Ref<UIBulletTracker> _tracker;
  eng::Ref<eng::GameObject> objectsToHide;
  eng::Ref<UICrosshairShootHandler> shootHandler;
  eng::Ref<CrosshairEffect> effect;

  // The aiming point in screen pixels, as the interface camera (The::UICamera) shows the centre;
  // the centre's own position on a canvas without that camera; the middle of the screen without
  // a centre.
  virtual eng::Vector2 GetScreenPos() const;
  // Added to the spot's most zoomed-in field of view.
  virtual float GetZoomDelta() const { return 0; }
  // Set-up for the player's gun: the ammunition display follows it, the scope shows its zoom
  // attachment's picture, the hands hold a copy of it.
  virtual void SetGun(Gun* gun);
  // A shot left through this crosshair: the hands play their shot.
  virtual void OnShoot();
  // The level ended: the parts to hide go.
  virtual void Hide();

  Gun* CurrentGun() const { return currentGun.Get(); }
  // The first-person hands of the shoot handler; null without them.
  FirstPersonHands* Hands() const;

  static void Reflect(eng::TypeBuilder<UICrosshair>& t) {
    t.Field("crossHairCenter", &UICrosshair::crossHairCenter)
        .Field("type", &UICrosshair::type)
        .Field("scope", &UICrosshair::scope)
        .Field("_tracker", &UICrosshair::_tracker)
        .Field("objectsToHide", &UICrosshair::objectsToHide)
        .Field("shootHandler", &UICrosshair::shootHandler)
        .Field("effect", &UICrosshair::effect);
  }

 protected:
  // How far the special crosshairs look along the view centre.
  static constexpr float kCentreReach = 100;

  // The point of the interface canvas at the place where the main camera shows `world`, at the
  // depth of the crosshair's parent, its x and y kept within `maxLength` of the canvas origin
  // when that is above 0. `world` itself without the main or the interface camera.
  eng::Vector3 CanvasPoint(const eng::Vector3& world, float maxLength = 0) const;
  // Moves `moved` the share `fraction` (at most all) of the way to `to`.
  static void MoveToward(eng::Transform& moved, const eng::Vector3& to, float fraction);
  // The ray from `cam` through the middle of its view, kCentreReach long, on `mask`.
  static bool CentreRay(const eng::Camera& cam, uint32_t mask, eng::RaycastHit& hit);
  // The first lockable on the hit object or its parents; null when there is none.
  static ILockable* LockableOf(const eng::RaycastHit& hit);

  eng::Ref<Gun> currentGun;
};
