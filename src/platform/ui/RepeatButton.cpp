/*
 * Turns a held pointer into repeated clicks: the press clicks once and starts a countdown, which
 * the update runs down.
 */
#include "ui/RepeatButton.h"

#include <algorithm>

#include "engine/Time.h"

namespace eng {

ENG_REGISTER(RepeatButton)

void RepeatButton::OnPointerDown(const PointerEventData&) {
  if (!CanBeWorked()) return;
  // Set before the click, so a click that leads to OnDisable still ends the hold.
  held_ = true;
  untilNext_ = repeatDelay_;
  Click();
}

void RepeatButton::OnPointerUp(const PointerEventData&) {
  held_ = false;
}

void RepeatButton::OnPointerClick(const PointerEventData&) {}

void RepeatButton::Update() {
  if (!held_) return;
  untilNext_ -= Time::UnscaledDeltaTime();
  // A floor on the interval keeps a zero from spinning forever.
  const float interval = std::max(repeatInterval_, 0.001f);
  while (held_ && untilNext_ <= 0) {
    // Adding keeps the overshoot: -0.25 with interval 0.1 gives three clicks.
    untilNext_ += interval;
    Click();
  }
}

void RepeatButton::OnDisable() {
  Button::OnDisable();
  held_ = false;
}

}  // namespace eng
