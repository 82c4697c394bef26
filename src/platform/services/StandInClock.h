#pragma once

#include <cstdint>
#include <functional>

namespace eng {

// The stand-ins' timed answers (the publisher SDK's and the store's). A call runs in the
// delayed-call phase of the first frame after the one that asked for it at which `seconds` of
// unscaled time have passed, so answers never come inside the asking call and never depend on the
// game's time scale. Calls due in the same frame run in the order they were asked for. Main thread
// only.
class StandInClock {
 public:
  using CallId = uint64_t;

  // Never 0.
  static CallId After(float seconds, std::function<void()> call);
  // Drops a call that has not run; nothing for one that ran or an id of 0.
  static void Cancel(CallId id);
  static bool IsPending(CallId id);

  // Runs the calls that are due (the engine calls it each frame).
  static void RunDue();

  // Forgets every pending call.
  static void Reset();
};

}  // namespace eng
