#pragma once

#include "math/Vector2.h"

namespace eng {

class GameObject;

// Turns pointers (fingers) into interface events: down, up, click, begin drag, drag with delta,
// end drag, sent to the elements the hit tests find (see the handler interfaces). The input
// system feeds it every finger each frame; tests may feed it directly. Pointers are told apart by
// id; a move or up of a pointer that is not down is ignored.
class PointerDispatcher {
 public:
  // Screen pixels a pressed pointer must move before a drag starts.
  static inline float dragThreshold = 10;

  static void Down(int pointerId, const Vector2& position);
  static void Move(int pointerId, const Vector2& position);
  // Delivers the last move first, then up, click and end of drag.
  static void Up(int pointerId, const Vector2& position);
  // The same, for a caller that has hit-tested the position already: `hovered` is the topmost
  // element there (null for none).
  static void Down(int pointerId, const Vector2& position, GameObject* hovered);
  static void Move(int pointerId, const Vector2& position, GameObject* hovered);
  static void Up(int pointerId, const Vector2& position, GameObject* hovered);
  static bool IsDown(int pointerId);

  static void Reset();
};

}  // namespace eng
