/*
 * Places the rectangle at its start point, then tweens it to the end point.
 */
#include "core/ui/UIUpDownAnim.h"

#include "tween/UITweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UIUpDownAnim)

using namespace eng;

Tween UIUpDownAnim::CreateAnimation() {
  // Returning here also keeps a replay from adding moveFrom once more.
  if (_tween.IsActive() && continous) return _tween;
  RectTransform* rect = RequireRect();
  if (rect == nullptr) return Tween();
  // Relative, from (0,10) with moveFrom (0,-5) and moveTo (0,20), it runs from (0,5) to (0,25).
  rect->SetAnchoredPosition(relative ? rect->AnchoredPosition() + moveFrom : moveFrom);
  Tween motion = UITweens::AnchorPos(*rect, moveTo, time).SetRelative(relative);
  if (loop) motion.SetLoops(-1, LoopType::Yoyo);
  return motion;
}
