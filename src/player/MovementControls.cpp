/*
 * Turns a single finger's drag, plus a constant push near the screen's sides, into two camera axes
 * that stay stored until the next change. Update computes them from the finger list and announces
 * the parts through onScrolling; GetAxisCustom hands them out when asked.
 */
#include "player/MovementControls.h"

#include "core/The.h"
#include "core/Var.h"
#include "core/util/MiscExtensions.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/Touch.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/CinemaCameraController.h"

namespace {

// The comma expression makes Add run during static initialisation; the bool itself carries no
// information.
const bool kMovementControlsReset = (eng::ResetRegistry::Add(&MovementControls::Reset), true);

}  // namespace

void MovementControls::Reset() {
  onScrolling.Clear();
}

MovementControls::MovementControls()
    : _sensitivity(Var::GetSensitivity()),
      _sideScrollSpeed(TelvKit::gameConfig().controls_side_scroll_speed),
      _sideWidth(static_cast<float>(eng::Screen::Width() / 6)) {}

void MovementControls::Update(float, const std::vector<eng::Finger>& fingers) {
  // While time stands still the axes keep their last values.
  if (MiscExtensions::Approx(eng::Time::timeScale, 0)) return;
  if (fingers.size() == 1) {
    const eng::Finger& finger = fingers.front();
    _sensitivity = Var::GetSensitivity();
    const CinemaCameraController* cam = The::Camera.Get();
    const float correction = cam != nullptr ? cam->GetFovMoveCorrection() : 1;
    // The scaled delta, so a drag across the same share of the screen turns the view alike on
    // every screen.
    const eng::Vector2 v = finger.ScaledDelta() * (moveSpeedMultiplier * correction * _sensitivity);
    const float width = static_cast<float>(eng::Screen::Width());
    float side = 0;
    // On a screen 1200 wide the side band is 200, so x above 1000 pushes right and x below 200
    // pushes left.
    if (finger.screenPosition.x > width - _sideWidth) {
      side = _sideScrollSpeed;
    } else if (finger.screenPosition.x < _sideWidth) {
      side = -_sideScrollSpeed;
    }
    onScrolling.Raise(side, v);
    _axis = {v.x + side, v.y};
  }
  if (eng::Touch::GetFingers(true).empty()) _axis = {};
}

float MovementControls::GetAxisCustom(std::string_view axisName) const {
  return axisName == "CameraX" ? _axis.x : _axis.y;
}
