#pragma once

#include <cstdint>

namespace eng {

enum class Key {
  // The Android back key.
  Escape = 0,
};

// Keys that went down this frame. A key pressed between frames (tests, the autoplay driver) goes
// down in the next frame's input phase and reads as down for that frame only.
class Keys {
 public:
  static void Press(Key key);
  static bool WentDown(Key key);

  // The input phase of the frame (run by the input system).
  static void BeginFrame();
  static void Reset();

 private:
  static inline uint32_t pressed_ = 0;
  static inline uint32_t down_ = 0;
};

}  // namespace eng
