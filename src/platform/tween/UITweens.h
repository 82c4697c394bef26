#pragma once

#include "math/Vector2.h"
#include "tween/Tween.h"

namespace eng {

class CanvasGroup;
class Image;
class RectTransform;

// Ready-made tweens of interface elements (colours and alphas of graphics are ColorTweens').
// Each targets the component it changes, so it dies with it and Tweens::KillTarget(component)
// finds it.
class UITweens {
 public:
  // With SetRelative the end is an offset from the anchored position at the start.
  static Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  // The image's fill amount (which the image keeps within 0..1).
  static Tween Fill(Image& image, float to, float duration);
};

}  // namespace eng
