#pragma once

#include "engine/Behaviour.h"
#include "tween/Easing.h"
#include "tween/Tween.h"
#include "ui/WiredEvent.h"

namespace eng {
class RectTransform;
}

// Base of the tweened element animations. An element plays when its object is enabled, or, with
// autoplay off, within the sequence of a UIAnimator above it. The kinds build their tween in
// CreateAnimation and put the object into its start state in Setup.
class UIElement : public eng::Behaviour {
  ENG_OBJECT(UIElement, eng::Behaviour)

 public:
  // The tween is discarded when it completes.
  bool autokill = true;
  // Play when enabled; off, a UIAnimator plays the element.
  bool autoplay = true;
  // The tween runs unscaled.
  bool timescaleIndependant = true;
  bool killOnDisable = false;
  float time = 0.25f;
  // Start delay, and the element's place in a UIAnimator's sequence.
  float delay = 0;
  eng::Ease easing = eng::Ease::InOutSine;
  eng::WiredEvent<> OnStart;
  eng::WiredEvent<> OnComplete;
  eng::Tween _tween;

  // Setup first when `setup`; then the tween of CreateAnimation with this element's ease, time
  // mode, delay and auto-kill, kept in _tween.
  void Play(bool setup);

  // The tween from the current state; none in the base.
  virtual eng::Tween CreateAnimation();
  // The start state; nothing in the base.
  virtual void Setup();

  static void Reflect(eng::TypeBuilder<UIElement>& t) {
    t.Field("autokill", &UIElement::autokill)
        .Field("autoplay", &UIElement::autoplay)
        .Field("timescaleIndependant", &UIElement::timescaleIndependant)
        .Field("killOnDisable", &UIElement::killOnDisable)
        .Field("time", &UIElement::time)
        .Field("delay", &UIElement::delay)
        .Field("easing", &UIElement::easing)
        .Field("OnStart", &UIElement::OnStart)
        .Field("OnComplete", &UIElement::OnComplete);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Runs OnStart and OnComplete with the tween and makes this element its target.
  eng::Tween WithCallbacks(eng::Tween tween);
  // The object's rectangle; null, with a warning, when it has none.
  eng::RectTransform* RequireRect() const;
};
