#pragma once

#include <functional>
#include <string_view>

namespace eng {

// The global hook through which camera rigs read their input axes by name ("CameraX",
// "CameraY"). The game installs one function that answers every axis; without one every axis
// reads 0.
class InputAxis {
 public:
  using Hook = std::function<float(std::string_view axisName)>;

  // Replaces any hook installed before; an empty function removes it.
  static void SetHook(Hook hook) { hook_ = std::move(hook); }
  static bool HasHook() { return static_cast<bool>(hook_); }
  static float Get(std::string_view axisName) { return hook_ ? hook_(axisName) : 0.0f; }

  static void Reset() { hook_ = nullptr; }

 private:
  static inline Hook hook_;
};

}  // namespace eng
