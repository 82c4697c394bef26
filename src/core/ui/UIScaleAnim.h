#pragma once

#include "core/ui/UIElement.h"

// Scales the object uniformly from `start` to `end`.
class UIScaleAnim : public UIElement {
  ENG_OBJECT(UIScaleAnim, UIElement)

 public:
  float start = 0;
  float end = 1;

  eng::Tween CreateAnimation() override;
  void Setup() override;

  static void Reflect(eng::TypeBuilder<UIScaleAnim>& t) {
    t.Field("start", &UIScaleAnim::start).Field("end", &UIScaleAnim::end);
  }
};
