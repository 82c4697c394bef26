#include "services/StandInClock.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace eng {
namespace {

struct PendingCall {
  StandInClock::CallId id = 0;
  double due = 0;
  int64_t askedInFrame = 0;
  std::function<void()> call;
};

struct ClockState {
  std::vector<PendingCall> pending;
  // Taken out of `pending` and not run yet in this frame's RunDue.
  std::vector<StandInClock::CallId> running;
  StandInClock::CallId nextId = 1;
};

ClockState& S() {
  static ClockState state;
  return state;
}

class ClockSystem : public EngineSystem {
 public:
  void OnTweens() override { StandInClock::RunDue(); }
};

ClockSystem clockSystem;
const bool kSystem = (Engine::AddSystem(&clockSystem), true);
const bool kStandInClockReset = (ResetRegistry::Add(&StandInClock::Reset), true);

}  // namespace

StandInClock::CallId StandInClock::After(float seconds, std::function<void()> call) {
  const CallId id = S().nextId++;
  S().pending.push_back(PendingCall{id, Time::UnscaledTimeSinceStart() + std::max(seconds, 0.0f),
                                    Time::FrameCount(), std::move(call)});
  return id;
}

void StandInClock::Cancel(CallId id) {
  std::erase_if(S().pending, [id](const PendingCall& c) { return c.id == id; });
  std::erase(S().running, id);
}

bool StandInClock::IsPending(CallId id) {
  return std::any_of(S().pending.begin(), S().pending.end(),
                     [id](const PendingCall& c) { return c.id == id; });
}

void StandInClock::RunDue() {
  const double now = Time::UnscaledTimeSinceStart();
  const int64_t frame = Time::FrameCount();
  // Taken out first: a call may ask for more calls or cancel others.
  std::vector<PendingCall> due;
  auto& pending = S().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    // A small tolerance keeps a delay that is a whole number of frames from slipping a frame.
    if (it->askedInFrame < frame && it->due <= now + 1e-6) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const PendingCall& c : due)
    S().running.push_back(c.id);
  for (PendingCall& c : due) {
    // An earlier call of this frame may have cancelled it.
    const auto it = std::find(S().running.begin(), S().running.end(), c.id);
    if (it == S().running.end()) continue;
    S().running.erase(it);
    if (c.call) c.call();
  }
}

void StandInClock::Reset() {
  S() = ClockState{};
}

}  // namespace eng
