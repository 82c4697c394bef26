/*
 * Setup snaps the object to the start scale, and the tween begins from the current scale, so Setup
 * has to run first.
 */
#include "core/ui/UIScaleAnim.h"

#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(UIScaleAnim)

using namespace eng;

void UIScaleAnim::Setup() {
  GetTransform()->SetLocalScale(Vector3(start, start, start));
}

Tween UIScaleAnim::CreateAnimation() {
  return WithCallbacks(TransformTweens::Scale(*GetTransform(), end, time));
}
