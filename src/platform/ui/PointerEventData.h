#pragma once

#include "math/Vector2.h"

namespace eng {

class GameObject;

// One pointer (a finger) as interface handlers see it; screen pixels from the bottom-left corner.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  bool dragging = false;
  // The topmost element under the pointer at this event, or null; valid during the event.
  GameObject* hovered = nullptr;
};

}  // namespace eng
