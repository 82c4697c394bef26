#pragma once

#include "core/ui/UIElement.h"
#include "math/Vector2.h"

// An endless blink of the anchored position: from moveFrom out to moveTo, and after a pause on to
// moveTo2, restarting from moveFrom each cycle.
class UIMoveBlik : public UIElement {
  ENG_OBJECT(UIMoveBlik, UIElement)

 public:
  eng::Vector2 moveFrom;
  eng::Vector2 moveTo;
  eng::Vector2 moveTo2;
  float time2 = 0.25f;
  // Seconds between arriving at moveTo and leaving for moveTo2.
  float delayBetween = 1;

  eng::Tween CreateAnimation() override;

  static void Reflect(eng::TypeBuilder<UIMoveBlik>& t) {
    t.Field("moveFrom", &UIMoveBlik::moveFrom)
        .Field("moveTo", &UIMoveBlik::moveTo)
        .Field("moveTo2", &UIMoveBlik::moveTo2)
        .Field("time2", &UIMoveBlik::time2)
        .Field("delayBetween", &UIMoveBlik::delayBetween);
  }
};
