/*
 * Sizes its object from each zoom event while enabled.
 */
#include "player/hud/UIWorldAutoscale.h"

#include "engine/Transform.h"
#include "player/CinemaCameraController.h"

ENG_REGISTER(UIWorldAutoscale)

void UIWorldAutoscale::OnEnable() {
  zoom_ =
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &UIWorldAutoscale::OnFOVChange);
}

void UIWorldAutoscale::OnDisable() {
  zoom_.Disconnect();
}

void UIWorldAutoscale::OnFOVChange(float fov, Cameras) {
  // With refFov 60, divider 2 and fov 20: (60 - 40 / 2) / 60 = 0.67.
  const float s = (refFov - (refFov - fov) / divider) / refFov;
  GetTransform()->SetLocalScale(eng::Vector3(s, s, s));
}
