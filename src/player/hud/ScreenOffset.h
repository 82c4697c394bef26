#pragma once

#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng {
class Camera;
}  // namespace eng

// The screen's centre in whole pixels, as the markers and the hit arrow measure from it.
eng::Vector2 ScreenCentre();

// Where `point` lies on the screen from `centre`, in pixels: its screen point minus the centre
// for a point in front of the camera. A perspective projection mirrors a point behind the camera
// and has none for one in its plane; such a point gets its direction in the camera's own plane
// instead, reaching well past every screen edge (straight behind counts as straight down).
eng::Vector2 ScreenOffset(const eng::Camera& cam, const eng::Vector3& point,
                          const eng::Vector2& centre);
