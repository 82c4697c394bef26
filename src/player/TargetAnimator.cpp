/*
 * Loops a scale pulse while enabled and restores the scale on disabling.
 */
#include "player/TargetAnimator.h"

#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(TargetAnimator)

void TargetAnimator::OnEnable() {
  _pulse = eng::TransformTweens::Scale(*GetTransform(), 1.1f, 0.3f)
               .SetEase(eng::Ease::InOutSine)
               .SetLoops(-1, eng::LoopType::Yoyo);
}

void TargetAnimator::OnDisable() {
  _pulse.Kill();
  // Otherwise the next pulse would start from a scale left midway.
  GetTransform()->SetLocalScale(eng::Vector3::one());
}
