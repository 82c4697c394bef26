#pragma once

#include "math/Rect.h"

namespace eng {

// The phone's screen in pixels: origin at the bottom-left corner, x right, y up. Portrait
// 1125 x 2436 after a reset; tests and the command line set other sizes.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1125;
  static constexpr int kDefaultHeight = 2436;

  static int Width() { return width_; }
  static int Height() { return height_; }
  // Sizes below one pixel are refused (logged). The safe area becomes the whole new screen.
  static void SetResolution(int width, int height);

  // The part of the screen no notch or rounded corner covers; the whole screen unless set.
  static Rect SafeArea() { return safeArea_; }
  // Clipped to the screen.
  static void SetSafeArea(const Rect& area);

  static void Reset();

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline Rect safeArea_{0, 0, kDefaultWidth, kDefaultHeight};
};

}  // namespace eng
