#pragma once

#include "math/Vector2.h"

namespace eng {

// One finger on the screen as the touch layer reports it for the current frame. Positions are
// screen pixels from the bottom-left corner.
struct Finger {
  // The id it was injected with; stays the same while it is down.
  int index = 0;
  Vector2 screenPosition;
  // Where it was in the previous frame (where it went down, in its first frame).
  Vector2 lastScreenPosition;
  Vector2 startScreenPosition;
  // Unscaled seconds since it went down (0 in its first frame).
  float age = 0;
  // It went down this frame.
  bool down = false;
  // It went down over the interface, or is over it now (elements with TouchThrough do not count).
  bool startedOverGui = false;
  bool isOverGui = false;

  Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  // The screen delta measured on the reference screen (see Touch::ScalingFactor).
  Vector2 ScaledDelta() const;
};

}  // namespace eng
