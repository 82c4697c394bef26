#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Vector2.h"
#include "player/CinemaCameraController.h"

// The base of every crosshair: the point on the screen that shots go through and the extra zoom
// it asks for, for one kind of view. The controls aim through the crosshair of the live view.
class UICrosshair : public eng::Behaviour {
  ENG_OBJECT(UICrosshair, eng::Behaviour)

 public:
  // The aiming point, on a screen-space canvas.
  eng::Ref<eng::Transform> crossHairCenter;
  Cameras type = Cameras::FirstPerson;

  // The aiming point in screen pixels; the middle of the screen without one.
  virtual eng::Vector2 GetScreenPos() const;
  // Added to the spot's most zoomed-in field of view.
  virtual float GetZoomDelta() const { return 0; }
  // A shot left through this crosshair.
  virtual void OnShoot() {}

  static void Reflect(eng::TypeBuilder<UICrosshair>& t) {
    t.Field("crossHairCenter", &UICrosshair::crossHairCenter).Field("type", &UICrosshair::type);
  }
};
