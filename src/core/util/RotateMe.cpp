/*
 * Builds a local rotation tween from the component's fields, on the first frame or when Play is
 * called.
 */
#include "core/util/RotateMe.h"

#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(RotateMe)

using namespace eng;

void RotateMe::Start() {
  if (autostart) Play();
}

Tween RotateMe::Play() {
  Transform& transform = *GetTransform();
  // Must precede the tween, so that it starts from rotateFrom.
  if (setFrom) transform.SetLocalEulerAngles(rotateFrom);
  return TransformTweens::LocalRotate(transform, rotateTo, time, RotateMode::Beyond360)
      .SetEase(easing)
      .SetLoops(loop ? -1 : 1, loopType);
}
