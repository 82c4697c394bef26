#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

// The camera settings of a player spot, built by its PlayerCamera and shared by the controls and
// the camera rigs, which all change the one record (the extra zoom of a crosshair, the wider
// vertical range of a drone level).
struct CameraConfig {
  // The camera holder that the first- and third-person cameras follow.
  eng::Ref<eng::Transform> lockTarget;
  // Lowest and highest yaw (x) and pitch (y), in degrees.
  eng::Vector2 min;
  eng::Vector2 max;
  // The holder's local position; its z is the third-person camera's distance.
  eng::Vector3 offset;
  // A zoom field of view below this one is seen through the first-person (scope) camera.
  float fov = 60;
  // x: the most zoomed-in field of view; y: the field of view when not zoomed.
  eng::Vector2 minMaxZooms;

  // "x: <min.x> to <max.x> y: <min.y> to <max.y>".
  std::string ToString() const;

  static void Reflect(eng::TypeBuilder<CameraConfig>& t) {
    t.Field("lockTarget", &CameraConfig::lockTarget)
        .Field("min", &CameraConfig::min)
        .Field("max", &CameraConfig::max)
        .Field("offset", &CameraConfig::offset)
        .Field("fov", &CameraConfig::fov)
        .Field("minMaxZooms", &CameraConfig::minMaxZooms);
  }
};
