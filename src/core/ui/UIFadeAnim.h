#pragma once

#include "core/ui/UIElement.h"

// Fades the object's canvas group from startingAlpha to finalAlpha.
class UIFadeAnim : public UIElement {
  ENG_OBJECT(UIFadeAnim, UIElement)

 public:
  float startingAlpha = 0;
  float finalAlpha = 1;
  // The group's alpha when the animation is made becomes finalAlpha.
  bool useCurrentlySetAsFinal = false;

  eng::Tween CreateAnimation() override;

  static void Reflect(eng::TypeBuilder<UIFadeAnim>& t) {
    t.Field("startingAlpha", &UIFadeAnim::startingAlpha)
        .Field("finalAlpha", &UIFadeAnim::finalAlpha)
        .Field("useCurrentlySetAsFinal", &UIFadeAnim::useCurrentlySetAsFinal);
  }
};
