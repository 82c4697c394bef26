#pragma once

#include <vector>

#include "engine/Event.h"
#include "input/Finger.h"
#include "math/Vector2.h"

namespace eng {

// The touch layer: the fingers on the screen this frame. Tests and the autoplay driver put
// fingers down, move and lift them between frames; the input phase of the next frame takes them
// up, updates every finger, sends the interface its pointer events, then raises the finger-down
// event for fingers that went down.
class Touch {
 public:
  // The short side of the reference screen (portrait 1125 x 2436).
  static constexpr float kReferenceShortSide = 1125;

  // Fingers down now, in the order they went down. A lifted finger is gone from the frame it is
  // taken up in.
  static const std::vector<Finger>& Fingers() { return fingers_; }
  // Copies of the current fingers, leaving out those that started over the interface and, when
  // asked, those over it now.
  static std::vector<Finger> GetFingers(bool ignoreStartedOverGui, bool ignoreOverGui = false);
  // A current finger by index, or null.
  static const Finger* FindFinger(int index);

  // Scaled deltas are screen deltas measured on the reference screen: a swipe across the same
  // fraction of the screen's short side gives the same scaled delta on every screen, and on a
  // screen with a short side of 1125 pixels the scaled delta is the screen delta.
  static float ScalingFactor();

  // Whether the screen point is over an interface element that counts for touches: any hit of
  // the interface's hit test that has no enabled TouchThrough on itself or above.
  static bool IsOverInterface(const Vector2& screenPoint);

  // The finger is down at `position` from the next frame on (it goes down then, or moves there).
  static void SetFinger(int index, const Vector2& position);
  // The finger goes up in the next frame.
  static void LiftFinger(int index);
  static void LiftAll();

  // Raised in the input phase for each finger that went down, after the interface's events.
  static inline Event<const Finger&> onFingerDown;

  // The input phase of the frame (run by the input system).
  static void BeginFrame();
  static void Reset();

 private:
  struct Injected {
    int index;
    Vector2 position;
  };

  static inline std::vector<Finger> fingers_;
  static inline std::vector<Injected> injected_;
};

}  // namespace eng
