#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Connection.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace eng {

// The game's multicast event. Listeners run in subscription order. A raise calls the listeners
// present when it began: one added during the raise waits for the next, one removed (or whose
// owner was disabled) during it is still called, but never one whose owner was destroyed (or
// asked to be) meanwhile.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Subscribe(Listener fn) { return Add(nullptr, std::move(fn)); }
  // The listener ends with its owner.
  Connection Subscribe(Object* owner, Listener fn) { return Add(owner, std::move(fn)); }
  template <class C>
  Connection Subscribe(C* owner, void (C::*method)(Args...)) {
    return Add(owner, [owner, method](Args... args) { (owner->*method)(args...); });
  }

  void Raise(Args... args) {
    std::shared_ptr<Core> core = core_;  // a listener may destroy the event's owner
    ++core->raising;
    // Slots keep their places while any raise runs, so this raise's listeners are the first
    // `count` slots minus those removed before it began.
    const size_t count = core->slots.size();
    const uint64_t began = core->removals;
    for (size_t i = 0; i < count; ++i) {
      const Slot& s = core->slots[i];
      if (s.removedAt != 0 && s.removedAt <= began) continue;
      if (s.owned) {
        const Object* owner = s.owner.Get();
        if (owner == nullptr || owner->IsDestroyPending()) continue;
      }
      Listener fn = s.fn;  // the slot list may grow during the call
      fn(args...);
    }
    --core->raising;
    core->Compact();
  }

  void Clear() {
    for (Slot& s : core_->slots)
      core_->MarkRemoved(s);
    core_->Compact();
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const Slot& s : core_->slots) {
      if (s.removedAt == 0 && (!s.owned || s.owner)) ++n;
    }
    return n;
  }

 private:
  struct Slot {
    uint64_t id;
    bool owned;
    Ref<Object> owner;
    Listener fn;
    uint64_t removedAt;  // 0 while subscribed, else the removal's number
  };
  struct Core : EventCore {
    std::vector<Slot> slots;
    uint64_t nextId = 1;
    uint64_t removals = 0;
    int raising = 0;
    void Remove(uint64_t id) override {
      for (Slot& s : slots) {
        if (s.id == id) MarkRemoved(s);
      }
      Compact();
    }
    void MarkRemoved(Slot& s) {
      if (s.removedAt == 0) s.removedAt = ++removals;
    }
    void Compact() {
      if (raising > 0) return;
      std::erase_if(slots, [](const Slot& s) { return s.removedAt != 0 || (s.owned && !s.owner); });
    }
  };

  Connection Add(Object* owner, Listener fn) {
    const uint64_t id = core_->nextId++;
    core_->slots.push_back(Slot{id, owner != nullptr, Ref<Object>(owner), std::move(fn), 0});
    return Connection(core_, id);
  }

  std::shared_ptr<Core> core_;
};

}  // namespace eng
