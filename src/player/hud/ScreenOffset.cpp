/*
 * Measures a world point's pixel offset from a centre, choosing the method by the point's depth in
 * view space.
 */
#include "player/hud/ScreenOffset.h"

#include "camera/Camera.h"
#include "engine/Screen.h"
#include "math/Matrix4x4.h"

eng::Vector2 ScreenCentre() {
  return eng::Vector2(static_cast<float>(eng::Screen::Width() / 2),
                      static_cast<float>(eng::Screen::Height() / 2));
}

eng::Vector2 ScreenOffset(const eng::Camera& cam, const eng::Vector3& point,
                          const eng::Vector2& centre) {
  const eng::Vector3 view = cam.WorldToCameraMatrix().MultiplyPoint3x4(point);
  if (cam.Orthographic() || view.z > 0) {
    const eng::Vector3 s = cam.WorldToScreenPoint(point);
    return eng::Vector2(s.x, s.y) - centre;
  }
  eng::Vector2 direction(view.x, view.y);
  if (direction.SqrMagnitude() == 0) direction = eng::Vector2(0, -1);
  // Width plus height is longer than the diagonal, so the offset ends off screen from any centre
  // on it: 3000 pixels at 1920 by 1080.
  const float beyond = static_cast<float>(eng::Screen::Width() + eng::Screen::Height());
  return direction.Normalized() * beyond;
}
