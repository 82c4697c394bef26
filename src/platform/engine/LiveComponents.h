#pragma once

#include <vector>

#include "engine/ResetRegistry.h"

namespace eng {

// The components of one kind that are enabled and active, in the order they became so: what a
// module's clock walks each frame. A component adds itself when enabled and removes itself when
// disabled; the list empties when the engine resets.
template <class T>
class LiveComponents {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> live;
    static const bool registered = (ResetRegistry::Add(&Clear), true);
    (void)registered;
    return live;
  }
  static void Add(T* component) { All().push_back(component); }
  static void Remove(T* component) { std::erase(All(), component); }

 private:
  static void Clear() { All().clear(); }
};

}  // namespace eng
