/*
 * Builds a scaling tween that takes turns with the button's pulse on the same transform.
 */
#include "core/ui/UIScaleVectorAnim.h"

#include "core/ui/YoYoButton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(UIScaleVectorAnim)

using namespace eng;

void UIScaleVectorAnim::Setup() {
  GetTransform()->SetLocalScale(startScale);
}

Tween UIScaleVectorAnim::CreateAnimation() {
  YoYoButton* yoyo = checkYoyo ? GetComponent<YoYoButton>() : nullptr;
  // The pulse writes the same scale, so it ends before the new tween is made.
  if (yoyo != nullptr) yoyo->Stop();
  Tween scale = WithCallbacks(TransformTweens::Scale(*GetTransform(), endScale, time));
  if (yoyo != nullptr) {
    // One completion callback per tween: the pulse restarts before the element's listeners run.
    scale.OnComplete([this, pulse = Ref<YoYoButton>(yoyo)] {
      // The button may be destroyed before the scale completes, hence the test.
      if (pulse) pulse->Play();
      OnComplete.Invoke();
    });
  }
  return scale;
}
