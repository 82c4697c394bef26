/*
 * Records or counts bridge calls for tests, then answers from the public fields or the base
 * bridge.
 */
#include "services/RecordingAndroidBridge.h"

namespace eng {

std::optional<int> RecordingAndroidBridge::GetStaticInt(std::string_view className,
                                                        std::string_view field) {
  ++constantReads;
  return AndroidBridge::GetStaticInt(className, field);
}

AndroidCallResult RecordingAndroidBridge::CallStatic(std::string_view className,
                                                     std::string_view method,
                                                     const std::vector<std::string>& args) {
  staticCalls.push_back(StaticCall{std::string(className), std::string(method), args});
  // The call is already recorded by now, so one that fails with staticCallError still appears in
  // staticCalls.
  if (!staticCallError.empty()) return AndroidCallResult{false, staticCallError};
  return AndroidBridge::CallStatic(className, method, args);
}

bool RecordingAndroidBridge::PerformHapticFeedback(int feedbackConstant, int flags) {
  // Without a view nothing is recorded; with one, the call is recorded even if hapticResult is
  // false.
  if (!playerView) return false;
  haptics.push_back(HapticCall{feedbackConstant, flags});
  return hapticResult;
}

bool RecordingAndroidBridge::IsHapticFeedbackEnabled() const {
  ++enabledQueries;
  return playerView && hapticEnabled;
}

}  // namespace eng
