#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "math/Vector2.h"
#include "player/CameraConfig.h"

namespace eng {
class Transform;
}  // namespace eng

// The camera of a player spot. It builds the spot's camera holder, the tree "Cam/Extra/Offset"
// (a level may author it, turning "Cam/Extra" to set the view's rest pitch), and the spot's
// CameraConfig from its pan range and zoom range.
class PlayerCamera : public eng::Behaviour {
  ENG_OBJECT(PlayerCamera, eng::Behaviour)

 public:
  // The angle the view may turn around its rest pitch, in degrees; yaw gets it times aspectRatio.
  float panFov = 30;
  float aspectRatio = 1;
  // x: the most zoomed-in field of view; y: not zoomed.
  eng::Vector2 zoom{10, 60};

  // The spot's settings, made on the first call from the tree as it stands then; later calls
  // return the same record.
  const std::shared_ptr<CameraConfig>& GetConfig();
  // "Cam/Extra/Offset", building the tree first when the spot has no "Cam".
  eng::Transform* GetCameraHolder();
  // A new "Cam" with "Extra" 0.15 above it and "Offset" 0.85 above and 2 behind that.
  void CreateCameraTree();
  // Editor action: replaces the tree with a new one.
  void ReacreateTree();
  // Fills the record: the holder, its offset, the yaw and pitch limits around the rest pitch,
  // and the zooms.
  void CreateConfig();
  // Editor aid: the scene's spherical camera follows this spot's holder with priority 12; logs
  // "No spherical cam found add prefab to scene" when the scene has none.
  void DisplayCamera();

  static void Reflect(eng::TypeBuilder<PlayerCamera>& t) {
    t.Field("panFov", &PlayerCamera::panFov)
        .Field("aspectRatio", &PlayerCamera::aspectRatio)
        .Field("zoom", &PlayerCamera::zoom)
        .Method("ReacreateTree", &PlayerCamera::ReacreateTree)
        .Method("DisplayCamera", &PlayerCamera::DisplayCamera);
  }

 private:
  std::shared_ptr<CameraConfig> _camConfig;
};
