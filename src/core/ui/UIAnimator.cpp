/*
 * Builds a new sequence from the child elements on each enable, killing the previous one first
 * because it does not end by itself.
 */
#include "core/ui/UIAnimator.h"

#include "core/ui/UIElement.h"
#include "engine/GameObject.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIAnimator)

using namespace eng;

void UIAnimator::OnEnable() {
  _sequence.Kill();
  _sequence = Tweens::NewSequence();
  for (UIElement* element : GetComponentsInChildren<UIElement>()) {
    if (element->autoplay) continue;
    Tween tween = element->CreateAnimation();
    tween.SetEase(element->easing).SetUnscaled(element->timescaleIndependant);
    _sequence.Insert(element->delay, tween);
  }
  _sequence
      .OnStart([this] {
        // Looked up when the sequence starts, so a callback assigned after OnEnable still runs.
        if (onStart) onStart();
      })
      .OnComplete([this] {
        if (onComplete) onComplete();
      })
      .SetAutoKill(false)
      .SetTarget(this);
}

void UIAnimator::OnDestroy() {
  // The sequence's callbacks hold `this`, so it must not outlive the component.
  _sequence.Kill();
}
