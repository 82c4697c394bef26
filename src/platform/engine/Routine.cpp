/*
 * Turns each co_await in a routine into a RoutineWait stored in its promise, where the scheduler
 * reads it to decide when to resume. When there is nothing to wait for, the awaiter is ready at
 * once and the routine runs on without suspending. A Routine destroys its coroutine unless Release
 * has handed it on.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  Log::Error("a routine ended with an exception; it is stopped");
}

Routine::promise_type::Awaiter Routine::promise_type::Suspend(RoutineWait w) {
  // The scheduler resumes only in a later frame than this one, so even a wait of zero seconds
  // takes a frame.
  w.frame = Time::FrameCount();
  wait = std::move(w);
  return Awaiter{*this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  return Suspend(RoutineWait{});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  RoutineWait r;
  r.kind = RoutineWait::Kind::Scaled;
  // Stored as a moment, not a countdown: 2 seconds asked for at 12.5 gives 14.5.
  r.until = Time::TimeSinceStart() + w.seconds;
  return Suspend(std::move(r));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUnscaledSeconds w) {
  RoutineWait r;
  r.kind = RoutineWait::Kind::Unscaled;
  r.until = Time::UnscaledTimeSinceStart() + w.seconds;
  return Suspend(std::move(r));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  RoutineWait r;
  r.kind = RoutineWait::Kind::Until;
  r.condition = std::move(w.condition);
  return Suspend(std::move(r));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(
    std::shared_ptr<AsyncOperation> op) {
  if (!op || op->IsDone()) return Awaiter{*this, true};
  RoutineWait r;
  r.kind = RoutineWait::Kind::Async;
  r.operation = std::move(op);
  return Suspend(std::move(r));
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
  // The child runs to its first wait inside Start. An id of 0 means it has ended or was refused,
  // so the parent carries on.
  const uint64_t childId = RoutineScheduler::Start(owner, child.Release(), id);
  if (childId == 0) return Awaiter{*this, true};
  RoutineWait r;
  r.kind = RoutineWait::Kind::Child;
  r.child = childId;
  return Suspend(std::move(r));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace eng
