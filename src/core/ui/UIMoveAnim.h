#pragma once

#include "core/ui/UIElement.h"
#include "math/Vector2.h"

// Moves the element's anchored position from moveFrom to moveTo.
class UIMoveAnim : public UIElement {
  ENG_OBJECT(UIMoveAnim, UIElement)

 public:
  eng::Vector2 moveFrom;
  eng::Vector2 moveTo;
  // The anchored position when the animation is made becomes moveTo.
  bool moveToInitial = false;

  eng::Tween CreateAnimation() override;
  // The way back: from where the element is to moveFrom, with the element's time, ease and time
  // mode, after `delay`. Raises neither OnStart nor OnComplete, which belong to the entrance.
  eng::Tween PlayBackwards(float delay);

  static void Reflect(eng::TypeBuilder<UIMoveAnim>& t) {
    t.Field("moveFrom", &UIMoveAnim::moveFrom)
        .Field("moveTo", &UIMoveAnim::moveTo)
        .Field("moveToInitial", &UIMoveAnim::moveToInitial);
  }
};
