#pragma once

#include "core/ui/UIElement.h"
#include "math/Vector3.h"

// Scales the object from startScale to endScale. With checkYoyo the object's YoYoButton stops for
// the scale and pulses again once it completes.
class UIScaleVectorAnim : public UIElement {
  ENG_OBJECT(UIScaleVectorAnim, UIElement)

 public:
  eng::Vector3 startScale = eng::Vector3::zero();
  eng::Vector3 endScale = eng::Vector3::one();
  bool checkYoyo = false;

  eng::Tween CreateAnimation() override;
  void Setup() override;

  static void Reflect(eng::TypeBuilder<UIScaleVectorAnim>& t) {
    t.Field("startScale", &UIScaleVectorAnim::startScale)
        .Field("endScale", &UIScaleVectorAnim::endScale)
        .Field("checkYoyo", &UIScaleVectorAnim::checkYoyo);
  }
};
