#pragma once

#include <cstdint>

// The bridge to the haptic feedback of the Android view that shows the game (the engine's player
// view). The first call reads the platform's haptic constants and finds the view, once per
// process; where the constants cannot be read (every platform but Android) there is no view, so
// nothing vibrates and support reads false. Every pulse is the same: VIRTUAL_KEY, ignoring the
// global setting. Nothing is logged.
class HapticFeedbackAndroid {
 public:
  static constexpr const char* kKeyboardTap = "KEYBOARD_TAP";
  static constexpr const char* kVirtualKey = "VIRTUAL_KEY";
  static constexpr const char* kIgnoreGlobalSetting = "FLAG_IGNORE_GLOBAL_SETTING";

  // Reads the constants and finds the view; later calls do nothing.
  static void Init();
  // One pulse; true when the platform played it. `mode` does not change the pulse.
  static bool Execute(int mode);
  // The view exists and reports haptic feedback enabled.
  static bool IsSupported();

  static bool IsInitialized() { return initialized; }
  static int32_t VirtualKey() { return hapticVirtualKey; }
  static int32_t IgnoreGlobalSettingsFlag() { return ignoreGlobalSettingsFlag; }

  static void Reset();

 private:
  static inline bool initialized = false;
  // Read with the others, as the platform offers it; pulses use VIRTUAL_KEY.
  static inline int32_t hapticKeyboardTapKey = 0;
  static inline int32_t hapticVirtualKey = 0;
  static inline int32_t ignoreGlobalSettingsFlag = 0;
  static inline bool playerView = false;
};
