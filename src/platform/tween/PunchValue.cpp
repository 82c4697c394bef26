/*
 * Adds a fading sine wave times the punch to the value read in Begin, so Begin must run before
 * Apply.
 */
#include "tween/PunchValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "math/Mathf.h"

namespace eng {

PunchValue::PunchValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& punch, float duration, int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      // At least one swing, or the punch would never move.
      swings_(std::max(1.0f, static_cast<float>(std::max(vibrato, 0)) * duration)),
      elasticity_(Mathf::Clamp01(elasticity)) {}

void PunchValue::Begin(bool relative) {
  (void)relative;
  start_ = getter_();
}

void PunchValue::Apply(float progress, int cycles) {
  (void)cycles;
  const float t = Mathf::Clamp01(progress);
  float wave = std::sin(2.0f * Mathf::kPI * swings_ * t);
  if (wave < 0.0f) wave *= elasticity_;
  // With one swing and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 of the punch, and t = 0.75
  // gives -0.5 * 0.25 = -0.125.
  setter_(start_ + punch_ * (wave * (1.0f - t)));
}

}  // namespace eng
