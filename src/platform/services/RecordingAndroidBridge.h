#pragma once

#include <string>
#include <vector>

#include "services/AndroidBridge.h"

namespace eng {

// A phone for tests: it has a player view whose haptics are on and succeed, keeps the platform
// classes of the base bridge, and records every call. Each answer can be changed.
class RecordingAndroidBridge : public AndroidBridge {
 public:
  struct HapticCall {
    int feedbackConstant;
    int flags;
  };
  struct StaticCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
  };

  // Answers.
  bool playerView = true;
  bool hapticEnabled = true;
  bool hapticResult = true;
  // When not empty, every static call throws this.
  std::string staticCallError;

  // Records.
  std::vector<HapticCall> haptics;
  std::vector<StaticCall> staticCalls;
  int constantReads = 0;
  mutable int enabledQueries = 0;

  std::optional<int> GetStaticInt(std::string_view className, std::string_view field) override;
  AndroidCallResult CallStatic(std::string_view className, std::string_view method,
                               const std::vector<std::string>& args) override;
  bool HasPlayerView() const override { return playerView; }
  // False without a view.
  bool PerformHapticFeedback(int feedbackConstant, int flags) override;
  bool IsHapticFeedbackEnabled() const override;
};

}  // namespace eng
