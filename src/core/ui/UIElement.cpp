/*
 * Runs an element's animation: Setup prepares the object, the virtual CreateAnimation builds the
 * tween, and Play applies the shared settings to the result.
 */
#include "core/ui/UIElement.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIElement)

using namespace eng;

void UIElement::Play(bool setup) {
  if (setup) Setup();
  _tween = CreateAnimation();
  // Applied after creation, so these settings need not be repeated in each CreateAnimation.
  _tween.SetEase(easing).SetUnscaled(timescaleIndependant).SetDelay(delay).SetAutoKill(autokill);
}

Tween UIElement::CreateAnimation() {
  return Tween();
}

void UIElement::Setup() {}

void UIElement::OnEnable() {
  if (!autoplay) return;
  Setup();
  Play(false);
}

void UIElement::OnDisable() {
  if (!killOnDisable) return;
  _tween.Kill();
  // Drops the handle so that _tween no longer refers to the killed tween.
  _tween = Tween();
}

Tween UIElement::WithCallbacks(Tween tween) {
  return tween.OnStart([this] { OnStart.Invoke(); })
      .OnComplete([this] { OnComplete.Invoke(); })
      .SetTarget(this);
}

RectTransform* UIElement::RequireRect() const {
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr) Log::Warning("{} on {} has no RectTransform", GetType().name, Name());
  return rect;
}
