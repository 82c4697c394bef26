/*
 * Builds the two-step move as one looping sequence.
 */
#include "core/ui/UIMoveBlik.h"

#include "tween/Tweens.h"
#include "tween/UITweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIMoveBlik)

using namespace eng;

Tween UIMoveBlik::CreateAnimation() {
  RectTransform* rect = RequireRect();
  if (rect == nullptr) return Tween();
  rect->SetAnchoredPosition(moveFrom);
  Sequence blink = Tweens::NewSequence();
  // With the default times the second move starts at 0.25 + 1 = 1.25 s and the cycle lasts 1.5 s.
  blink.Insert(0, UITweens::AnchorPos(*rect, moveTo, time).SetEase(Ease::OutBack))
      .Insert(time + delayBetween,
              UITweens::AnchorPos(*rect, moveTo2, time2).SetEase(Ease::InBack));
  blink.SetLoops(-1, LoopType::Restart);
  return WithCallbacks(blink);
}
