/*
 * Turns a drag of the handle or a two-finger swipe into one angle, which Apply shows on the dial
 * and raises as extra field of view. Both inputs write _angle and _distance, so a swipe goes on
 * from where a drag ended. Start has to measure the resting points before the first drag.
 */
#include "player/crosshairs/ZoomButtonHandler.h"

#include <algorithm>
#include <vector>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/util/MiscExtensions.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "input/Touch.h"
#include "monetization/TelvKit.h"
#include "player/CinemaCameraController.h"
#include "player/crosshairs/WA2000_Crosshair.h"
#include "ui/PointerEventData.h"

ENG_REGISTER(ZoomButtonHandler)

eng::Vector2 ZoomButtonHandler::ScreenPoint(const eng::Transform& t) const {
  const eng::Camera* ui = The::UICamera.Get();
  const eng::Vector3 p = t.Position();
  // Without a UI camera the world x and y serve as the screen point.
  return ui != nullptr ? eng::Vector2(ui->WorldToScreenPoint(p)) : eng::Vector2(p.x, p.y);
}

void ZoomButtonHandler::Start() {
  const eng::Transform* dial = GetTransform()->Parent();
  _center = ScreenPoint(dial != nullptr ? *dial : *GetTransform());
  _startPos = ScreenPoint(*GetTransform());
  minMaxZoomSwipe = {0, static_cast<float>(eng::Screen::Height() / 4)};
}

float ZoomButtonHandler::ZoomFactor() const {
  // An angle of -45 gives 0.5; the clamp is needed because OnDrag stores the finger's angle even
  // past either end.
  return std::clamp(MiscExtensions::Map(_angle, kFullTurn, 0, 1, 0), 0.0f, 1.0f);
}

float ZoomButtonHandler::ExtraFov() const {
  return TelvKit::gameConfig().gameplay_max_zoom_wa2000 * ZoomFactor();
}

void ZoomButtonHandler::Apply() {
  if (eng::Transform* dial = GetTransform()->Parent())
    dial->SetLocalRotation(eng::Quaternion::Euler(0, 0, std::clamp(_angle, kFullTurn, 0.0f)));
  CinemaCameraController::onExtraFov.Raise(ExtraFov());
}

void ZoomButtonHandler::OnDrag(const eng::PointerEventData& pointer) {
  _fingerPos = pointer.position;
  _angle = eng::Vector2::SignedAngle(_startPos - _center, _fingerPos - _center);
  if (WA2000_Crosshair* owner = crosshair.Get())
    owner->SetFill(MiscExtensions::Map(_angle, kFullTurn, 0, 1, 0));
  // This keeps the swipe in step: on a screen 1080 pixels high, -45 degrees sets 135 of 270.
  _distance =
      std::clamp(MiscExtensions::Map(_angle, 0, kFullTurn, minMaxZoomSwipe.x, minMaxZoomSwipe.y),
                 minMaxZoomSwipe.x, minMaxZoomSwipe.y);
  Apply();
}

void ZoomButtonHandler::Update() {
  const std::vector<eng::Finger> fingers = eng::Touch::GetFingers(true, true);
  if (fingers.size() != 2 || minMaxZoomSwipe.y <= minMaxZoomSwipe.x) return;
  // Clamping the stored distance lets a swipe back take effect at once after overshooting an end.
  _distance =
      std::clamp(_distance + fingers[1].ScreenDelta().y, minMaxZoomSwipe.x, minMaxZoomSwipe.y);
  const float fill = MiscExtensions::Map(_distance, minMaxZoomSwipe.x, minMaxZoomSwipe.y, 0, 1);
  if (WA2000_Crosshair* owner = crosshair.Get()) owner->SetFill(fill);
  _angle = MiscExtensions::Map(fill, 0, 1, 0, kFullTurn);
  Apply();
}
