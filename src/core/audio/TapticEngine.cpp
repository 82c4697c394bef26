/*
 * Gates haptic pulses and passes them to Android. The Trigger methods all end in Pulse, which asks
 * the player's setting, then the support answer, and only then calls the platform. That answer
 * sits in two static flags, which Reset clears so that the next check asks again.
 */
#include "core/audio/TapticEngine.h"

#include <exception>

#include "core/Var.h"
#include "core/audio/HapticFeedbackAndroid.h"
#include "core/save/SettingsSave.h"
#include "engine/ResetRegistry.h"
#include "monetization/TelvKit.h"

namespace {
// The comma expression runs the registration during static initialisation; the constant exists
// only to carry that call.
const bool kTapticEngineReset = (eng::ResetRegistry::Add(&TapticEngine::Reset), true);
}  // namespace

void TapticEngine::Reset() {
  initialized = false;
  hapticSupported = false;
}

bool TapticEngine::IsEnabled() {
  return Var::save ? Var::save->settings.taptic_enabled : SettingsSave{}.taptic_enabled;
}

bool TapticEngine::isHapticSupported() {
  if (initialized) return hapticSupported;
  // Set before the platform is asked, so a call that throws also settles the answer, as false,
  // until Reset.
  initialized = true;
  try {
    hapticSupported = HapticFeedbackAndroid::IsSupported();
  } catch (const std::exception&) {
    hapticSupported = false;
  }
  if (hapticSupported) hapticSupported = TelvKit::gameConfig().taptic_enabled == 1;
  return hapticSupported;
}

void TapticEngine::Pulse() {
  // The setting first: while the player has haptics off nothing reaches the platform.
  if (!IsEnabled() || !isHapticSupported()) return;
  try {
    HapticFeedbackAndroid::Execute(0);
  } catch (const std::exception&) {
    // A failed platform call only costs this pulse.
  }
}

void TapticEngine::Trigger(int strength) {
  switch (strength) {
    case 2:
      TriggerHeavy();
      break;
    case 1:
      TriggerMedium();
      break;
    default:
      TriggerLight();
      break;
  }
}

void TapticEngine::TriggerLight() {
  Pulse();
}
void TapticEngine::TriggerMedium() {
  Pulse();
}
void TapticEngine::TriggerHeavy() {
  Pulse();
}
void TapticEngine::TriggerWarning() {
  Pulse();
}
void TapticEngine::TriggerError() {
  Pulse();
}
void TapticEngine::TriggerSuccess() {
  Pulse();
}
void TapticEngine::TriggerSelectionChange() {
  Pulse();
}
