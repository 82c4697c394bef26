#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "tween/Tween.h"

namespace eng {
class RectTransform;
}

// A progress bar drawn by width: the element spans the fill's share of its parent's width and
// the parent's full height.
class UISlicedProgress : public eng::Behaviour {
  ENG_OBJECT(UISlicedProgress, eng::Behaviour)

 public:
  // The last value set, not clamped; the drawn width is clamped to 0..1 of the parent's.
  void SetFill(float fill);
  float GetFill() const { return _fill; }
  // From the current fill to `fill` over `time`; returned so callers can change its timing.
  eng::Tween DOFill(float fill, float time);
  // Kills the tweens of its rectangle.
  void DOKill();

 protected:
  void OnDestroy() override;

 private:
  // Its own rectangle, found on first use with the parent's.
  eng::RectTransform* Rect();

  float _fill = 0;
  eng::Ref<eng::RectTransform> _rectTransform;
  eng::Ref<eng::RectTransform> _fillparent;
  bool found_ = false;
};
