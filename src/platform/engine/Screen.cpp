/*
 * Keeps one process-wide screen size and the safe area inside it. A new size overwrites the safe
 * area, so a custom area has to be set after the size.
 */
#include "engine/Screen.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

const bool kScreenReset = (ResetRegistry::Add(&Screen::Reset), true);

}  // namespace

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("screen size {} x {} refused", width, height);
    return;
  }
  width_ = width;
  height_ = height;
  safeArea_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetSafeArea(const Rect& area) {
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  const float xMin = std::clamp(area.XMin(), 0.0f, w);
  const float yMin = std::clamp(area.YMin(), 0.0f, h);
  // The upper edges are clamped from the already clipped lower ones: on an 1125 wide screen, an
  // area from 1200 to 1300 becomes 1125 to 1125, empty rather than negative.
  const float xMax = std::clamp(area.XMax(), xMin, w);
  const float yMax = std::clamp(area.YMax(), yMin, h);
  safeArea_ = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void Screen::Reset() {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
  safeArea_ = Rect(0, 0, kDefaultWidth, kDefaultHeight);
}

}  // namespace eng
