/*
 * Converts a finger's pixel movement this frame to reference-screen units.
 */
#include "input/Finger.h"

#include "input/Touch.h"

namespace eng {

Vector2 Finger::ScaledDelta() const {
  return ScreenDelta() * Touch::ScalingFactor();
}

}  // namespace eng
