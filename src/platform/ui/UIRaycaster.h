#pragma once

#include <vector>

#include "math/Vector2.h"

namespace eng {

class Graphic;

// Hit tests of screen points against interface elements: every enabled root canvas, its active
// objects, and on them the enabled raycast-target graphics whose rectangle the point's ray meets.
// A canvas group that does not block raycasts hides its subtree; a disabled nested canvas hides
// its subtree; through a camera, only elements on layers the camera draws count. Results follow
// the drawing order of Canvas, topmost first.
class UIRaycaster {
 public:
  // Fills `hits` (cleared first) with every graphic under the point, topmost first.
  static void RaycastAll(const Vector2& screenPoint, std::vector<Graphic*>& hits);
  // The topmost graphic under the point, or null.
  static Graphic* Raycast(const Vector2& screenPoint);
  // Whether any interface element is under the point.
  static bool IsOverInterface(const Vector2& screenPoint) {
    return Raycast(screenPoint) != nullptr;
  }
};

}  // namespace eng
