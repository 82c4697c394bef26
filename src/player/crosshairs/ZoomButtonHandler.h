#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "ui/IDragHandler.h"

class WA2000_Crosshair;

// The WA2000's zoom dial, on the dial's handle: dragging the handle turns the dial (its parent)
// from 0 degrees at rest down to -90 at full zoom; a swipe of the second of exactly two fingers
// on the open view turns it too, a quarter of the screen's height spanning the whole turn. Every
// turn raises CinemaCameraController::onExtraFov with the remote "gameplay_max_zoom_wa2000" times
// the zoom reached.
class ZoomButtonHandler : public eng::Behaviour, public eng::IDragHandler {
  ENG_OBJECT(ZoomButtonHandler, eng::Behaviour)

 public:
  static constexpr float kFullTurn = -90;

  eng::Ref<WA2000_Crosshair> crosshair;

  void OnDrag(const eng::PointerEventData& pointer) override;

  float Angle() const { return _angle; }
  // 0 at rest, 1 at full zoom.
  float ZoomFactor() const;
  // The extra field of view the dial asks for now.
  float ExtraFov() const;

  static void Reflect(eng::TypeBuilder<ZoomButtonHandler>& t) {
    t.Field("crosshair", &ZoomButtonHandler::crosshair);
  }

 protected:
  void Start() override;
  // The two-finger swipe.
  void Update() override;

 private:
  // Turns the dial to the angle, within its limits, and asks for the zoom.
  void Apply();
  eng::Vector2 ScreenPoint(const eng::Transform& t) const;

  float _angle = 0;
  eng::Vector2 minMaxZoomSwipe;
  float _distance = 0;
  eng::Vector2 _center;
  eng::Vector2 _startPos;
  eng::Vector2 _fingerPos;
};
