/*
 * Orders a clip's events by time on the first read; later reads return the same list without
 * sorting again.
 */
#include "anim/AnimationClip.h"

#include <algorithm>

ENG_REGISTER(eng::AnimationClip);

namespace eng {

const std::vector<AnimationEvent>& AnimationClip::Events() const {
  if (!sorted_) {
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    sorted_ = true;
  }
  return events_;
}

}  // namespace eng
