#pragma once

#include <functional>

#include "math/Vector3.h"
#include "tween/TweenValue.h"

namespace eng {

// A vector shaken about its start value and back to it: it swings towards start + punch and
// back, `vibrato` times per second of the tween, each swing smaller than the last, ending
// exactly on the start value. Elasticity (0..1) is how far a swing goes past the start on the
// way back, as a share of the swing out: 1 as far, 0 never past the start.
class PunchValue final : public TweenValue {
 public:
  PunchValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             const Vector3& punch, float duration, int vibrato, float elasticity);

  void Begin(bool relative) override;
  void Apply(float progress, int cycles) override;

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  Vector3 punch_;
  float swings_;
  float elasticity_;
  Vector3 start_;
};

}  // namespace eng
