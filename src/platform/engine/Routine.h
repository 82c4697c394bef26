#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/AsyncOperation.h"

namespace eng {

// Waits a routine can co_await. Every wait resumes on a later frame, in the frame's routine phase.
struct NextFrame {};
struct WaitSeconds {  // scaled time
  float seconds;
};
struct WaitUnscaledSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routine;
class Behaviour;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, Scaled, Unscaled, Until, Async, Child };
  Kind kind = Kind::NextFrame;
  double until = 0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  uint64_t child = 0;
  int64_t frame = 0;  // the frame it was suspended in
};

// A C++20 coroutine owned by a Behaviour (see Behaviour::StartRoutine). A routine function
// returns Routine and uses co_await with the waits above, a shared_ptr<AsyncOperation>, or
// another Routine (which then runs under the same owner until it ends).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id = 0;             // set by the scheduler
    Behaviour* owner = nullptr;  // set by the scheduler
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      promise_type& promise;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter Suspend(RoutineWait w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitUnscaledSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> op);
    Awaiter await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up the coroutine to its new owner (the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace eng
