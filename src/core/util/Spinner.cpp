/*
 * Starts an endless relative rotation in Awake and keeps the tween, so its speed can be changed
 * later.
 */
#include "core/util/Spinner.h"

#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(Spinner)

using namespace eng;

void Spinner::Awake() {
  // The fields are read only here; later changes don't reach the running tween.
  _tween = TransformTweens::LocalRotate(*GetTransform(), Vector3(0, 0, rotateSpeed), time,
                                        RotateMode::Beyond360)
               .SetRelative()
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Incremental);
}

void Spinner::AdjustSpeed(float speed) {
  _tween.SetTimeScale(speed);
}
