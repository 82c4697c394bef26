#pragma once

#include "ui/Button.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

namespace eng {

// A button that repeats while held: its click list runs when the pointer goes down, again after
// `repeatDelay` seconds, then every `repeatInterval` seconds until the pointer goes up (unscaled
// time, so it works while the game is paused). The release itself clicks nothing.
class RepeatButton : public Button, public IPointerDownHandler, public IPointerUpHandler {
  ENG_OBJECT(RepeatButton, Button)

 public:
  bool IsHeld() const { return held_; }

  void OnPointerDown(const PointerEventData& pointer) override;
  void OnPointerUp(const PointerEventData& pointer) override;
  void OnPointerClick(const PointerEventData& pointer) override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<RepeatButton>& t) {
    t.Field("repeatDelay", &RepeatButton::repeatDelay_)
        .Field("repeatInterval", &RepeatButton::repeatInterval_);
  }

 private:
  float repeatDelay_ = 0.5f;
  float repeatInterval_ = 0.1f;
  bool held_ = false;
  float untilNext_ = 0;
};

}  // namespace eng
