#pragma once

#include "core/ui/UIElement.h"
#include "math/Vector2.h"

// Moves the anchored position between two points, back and forth forever when `loop`. With
// `continous` a running motion is kept when the element plays again.
class UIUpDownAnim : public UIElement {
  ENG_OBJECT(UIUpDownAnim, UIElement)

 public:
  // moveFrom is added to the current anchored position, moveTo is an offset from there.
  bool relative = true;
  bool loop = true;
  bool continous = true;
  eng::Vector2 moveFrom;
  eng::Vector2 moveTo;

  eng::Tween CreateAnimation() override;

  static void Reflect(eng::TypeBuilder<UIUpDownAnim>& t) {
    t.Field("relative", &UIUpDownAnim::relative)
        .Field("loop", &UIUpDownAnim::loop)
        .Field("continous", &UIUpDownAnim::continous)
        .Field("moveFrom", &UIUpDownAnim::moveFrom)
        .Field("moveTo", &UIUpDownAnim::moveTo);
  }
};
