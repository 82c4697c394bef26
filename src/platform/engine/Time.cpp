/*
 * Returns the static clock to its starting values through a function registered during static
 * initialization. The calendar start is sampled anew, so a time given to SetUtcNow does not
 * outlive a reset.
 */
#include "engine/Time.h"

#include <chrono>

#include "engine/ResetRegistry.h"

namespace eng {
namespace {
const bool kTimeReset = (ResetRegistry::Add(&Time::Reset), true);
}

void Time::Reset() {
  timeScale = 1.0f;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  targetFrameRate = -1;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  time_ = 0;
  unscaledTime_ = 0;
  fixedTime_ = 0;
  fixedAccumulator_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
  // The one read of the wall clock.
  utcAtStart_ =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
