#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "ui/WiredCall.h"

namespace eng {

// An event that content wires calls to and code adds listeners to: a button's click list, a
// slider's change event, an animation's events. It carries no value or one int, float, bool or
// string. Invoke makes the wired calls in their order, then runs the listeners (as Event does).
// In content it is the list of its wired calls: "onClick": [{"target": ..., "method": ...}].
template <class... Args>
class WiredEvent {
  static_assert(sizeof...(Args) <= 1, "a wired event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  WiredEvent() = default;
  WiredEvent(const WiredEvent&) = delete;
  WiredEvent& operator=(const WiredEvent&) = delete;

  const std::vector<WiredCall>& WiredCalls() const { return calls_; }
  bool HasWiredCalls() const { return !calls_.empty(); }
  void AddWiredCall(WiredCall call) { calls_.push_back(std::move(call)); }

  Connection AddListener(Listener fn) { return listeners_.Subscribe(std::move(fn)); }
  // The listener ends with its owner.
  Connection AddListener(Object* owner, Listener fn) {
    return listeners_.Subscribe(owner, std::move(fn));
  }
  // Run-time listeners only; wired calls stay.
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t ListenerCount() const { return listeners_.ListenerCount(); }

  void Invoke(Args... args) {
    MethodArg value;
    ArgKind kind = ArgKind::None;
    ((kind = Store(args, value)), ...);
    const MethodArg* eventValue = kind == ArgKind::None ? nullptr : &value;
    // By index: a call may wire another (it waits for the next invoke).
    const size_t count = calls_.size();
    for (size_t i = 0; i < count && i < calls_.size(); ++i)
      calls_[i].Invoke(eventValue, kind);
    listeners_.Raise(args...);
  }

  // Why each wired call cannot be made now (one line per call that cannot), for content checks.
  std::vector<std::string> Problems() const {
    ArgKind kind = ArgKind::None;
    ((kind = KindOf<Args>()), ...);
    return WiredCall::Problems(calls_, kind);
  }

 private:
  template <class, class>
  friend struct Serializer;

  template <class T>
  static constexpr ArgKind KindOf() {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
      return ArgKind::Bool;
    } else if constexpr (std::is_same_v<V, int>) {
      return ArgKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
      return ArgKind::Float;
    } else {
      static_assert(std::is_same_v<V, std::string>, "int, float, bool or string");
      return ArgKind::String;
    }
  }
  template <class T>
  static ArgKind Store(const T& v, MethodArg& arg) {
    constexpr ArgKind kind = KindOf<T>();
    if constexpr (kind == ArgKind::Bool) {
      arg.b = v;
    } else if constexpr (kind == ArgKind::Int) {
      arg.i = v;
    } else if constexpr (kind == ArgKind::Float) {
      arg.f = v;
    } else {
      arg.s = v;
    }
    return kind;
  }

  std::vector<WiredCall> calls_;
  Event<Args...> listeners_;
};

template <class... Args>
struct Serializer<WiredEvent<Args...>> {
  static bool Read(WiredEvent<Args...>& v, const Json& j, ReadContext& ctx) {
    return Serializer<std::vector<WiredCall>>::Read(v.calls_, j, ctx);
  }
  static void Write(const WiredEvent<Args...>& v, Json& j, WriteContext& ctx) {
    Serializer<std::vector<WiredCall>>::Write(v.calls_, j, ctx);
  }
};

}  // namespace eng
