#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace eng {

// A handle to a game object, a component, or an interface one of them implements. It reads empty
// (null) once the object is destroyed, and is always safe to test afterwards. It never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

  T* Get() const { return ptr_ != nullptr && Object::IsAlive(slot_, serial_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    slot_ = 0;
    serial_ = 0;
    if (p == nullptr) return;
    const Object* o = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      o = dynamic_cast<const Object*>(p);
    }
    if (o == nullptr) {
      ptr_ = nullptr;
      return;
    }
    slot_ = o->Slot();
    serial_ = o->InstanceId();
  }

  // Identity of the object, kept after destruction (for maps keyed by handle).
  uint64_t Serial() const { return serial_; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return serial_ == other.Serial();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
  size_t operator()(const eng::Ref<T>& r) const { return std::hash<uint64_t>()(r.Serial()); }
};
