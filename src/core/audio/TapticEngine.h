#pragma once

// The game's haptic pulses: shots, crosshair locks, opened suitcases. Whether the device can and
// may vibrate is decided at the first pulse the player's setting allows and kept for the process
// (a remote change of "taptic_enabled" acts at the next start); the player's setting is read at
// every pulse, so the settings switch acts at once. Every strength gives the same platform pulse.
// A failing platform call costs the pulse and nothing else. Main thread only.
class TapticEngine {
 public:
  static void TriggerLight();
  static void TriggerMedium();
  static void TriggerHeavy();
  static void TriggerWarning();
  static void TriggerError();
  static void TriggerSuccess();
  static void TriggerSelectionChange();
  // 2 heavy, 1 medium, anything else light.
  static void Trigger(int strength);

  // The device reports haptics on and the remote "taptic_enabled" is 1; tested on the first
  // call only.
  static bool isHapticSupported();
  // The player's setting in the save (a new save's before one is loaded).
  static bool IsEnabled();

  static void Reset();

 private:
  static void Pulse();

  static inline bool initialized = false;
  static inline bool hapticSupported = false;
};
