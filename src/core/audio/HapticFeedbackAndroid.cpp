/*
 * Sends a haptic pulse through the Android bridge. Execute and IsSupported both call Init first,
 * so no start-up call is needed, and playerView then decides whether the platform is asked at all.
 */
#include "core/audio/HapticFeedbackAndroid.h"

#include "engine/ResetRegistry.h"
#include "services/AndroidBridge.h"

namespace {
const bool kHapticFeedbackAndroidReset =
    (eng::ResetRegistry::Add(&HapticFeedbackAndroid::Reset), true);
}  // namespace

void HapticFeedbackAndroid::Init() {
  if (initialized) return;
  // Set before the constants are read, so a failed read is not tried again until Reset; playerView
  // stays false and Execute returns false.
  initialized = true;
  eng::AndroidBridge& bridge = eng::AndroidBridge::Current();
  const auto tap = bridge.GetStaticInt(eng::AndroidBridge::kHapticConstantsClass, kKeyboardTap);
  const auto key = bridge.GetStaticInt(eng::AndroidBridge::kHapticConstantsClass, kVirtualKey);
  const auto flag =
      bridge.GetStaticInt(eng::AndroidBridge::kHapticConstantsClass, kIgnoreGlobalSetting);
  // Without the platform's constants there is no Android view to reach.
  if (!tap || !key || !flag) return;
  // Stored only when all three were read; a partial read leaves every one of them at 0.
  hapticKeyboardTapKey = *tap;
  hapticVirtualKey = *key;
  ignoreGlobalSettingsFlag = *flag;
  playerView = bridge.HasPlayerView();
}

bool HapticFeedbackAndroid::Execute(int) {
  Init();
  if (!playerView) return false;
  return eng::AndroidBridge::Current().PerformHapticFeedback(hapticVirtualKey,
                                                             ignoreGlobalSettingsFlag);
}

bool HapticFeedbackAndroid::IsSupported() {
  Init();
  return playerView && eng::AndroidBridge::Current().IsHapticFeedbackEnabled();
}

void HapticFeedbackAndroid::Reset() {
  initialized = false;
  hapticKeyboardTapKey = 0;
  hapticVirtualKey = 0;
  ignoreGlobalSettingsFlag = 0;
  playerView = false;
}
