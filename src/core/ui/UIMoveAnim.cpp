/*
 * Builds the entrance move and its reverse, both on the anchored position.
 */
#include "core/ui/UIMoveAnim.h"

#include "tween/UITweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIMoveAnim)

using namespace eng;

Tween UIMoveAnim::CreateAnimation() {
  RectTransform* rect = RequireRect();
  if (rect == nullptr) return Tween();
  // Read before the jump to moveFrom, which would otherwise become the destination.
  if (moveToInitial) moveTo = rect->AnchoredPosition();
  rect->SetAnchoredPosition(moveFrom);
  return WithCallbacks(UITweens::AnchorPos(*rect, moveTo, time));
}

Tween UIMoveAnim::PlayBackwards(float delay) {
  RectTransform* rect = RequireRect();
  if (rect == nullptr) return Tween();
  // Stops the entrance so that two tweens do not write the same position.
  _tween.Kill();
  _tween = UITweens::AnchorPos(*rect, moveFrom, time)
               .SetEase(easing)
               .SetUnscaled(timescaleIndependant)
               .SetDelay(delay)
               .SetTarget(this);
  return _tween;
}
