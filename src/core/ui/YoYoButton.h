#pragma once

#include "core/ui/ButtonAnimation.h"
#include "math/Vector3.h"
#include "tween/Easing.h"
#include "tween/Tween.h"

// A button that pulses its scale back and forth while enabled and active.
class YoYoButton : public ButtonAnimation {
  ENG_OBJECT(YoYoButton, ButtonAnimation)

 public:
  // The pulse's far scale on every axis.
  float amount = 1.05f;
  // Seconds of half a pulse.
  float time = 0.4f;
  // amount is added to the scale instead of replacing it.
  bool relative = false;
  bool playOnEnable = true;
  float delay = 0;
  eng::Ease ease = eng::Ease::InOutSine;
  bool timeIndependant = true;
  // The rest scale, taken when enabled.
  eng::Vector3 initialScale = eng::Vector3::one();
  bool playing = false;

  // Nothing while pulsing or on an object that is not active in the hierarchy.
  void Play() override;
  // Ends the pulse and puts the rest scale back.
  void Stop();
  void SetInitialScaleAndPlay(const eng::Vector3& scale);

  static void Reflect(eng::TypeBuilder<YoYoButton>& t) {
    t.Field("amount", &YoYoButton::amount)
        .Field("time", &YoYoButton::time)
        .Field("relative", &YoYoButton::relative)
        .Field("playOnEnable", &YoYoButton::playOnEnable)
        .Field("delay", &YoYoButton::delay)
        .Field("ease", &YoYoButton::ease)
        .Field("timeIndependant", &YoYoButton::timeIndependant)
        .Method("Play", &YoYoButton::Play)
        .Method("Stop", &YoYoButton::Stop);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Tween pulse_;
};
