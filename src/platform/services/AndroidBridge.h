#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The answer of a call into a platform class: `error` says what the platform threw.
struct AndroidCallResult {
  bool ok = false;
  std::string error;
};

// Stands in for the Java side of an Android phone: static fields and methods of named platform
// classes, and the engine's player view. The installed bridge (Current) is what game code calls;
// tests install a RecordingAndroidBridge.
//
// This base is a device with no view to vibrate: haptics answer unsupported. Its platform classes
// exist only while Device::Platform() is Android:
// - "android.view.HapticFeedbackConstants": the real constants (LONG_PRESS 0, VIRTUAL_KEY 1,
//   KEYBOARD_TAP 3, CLOCK_TICK 4, FLAG_IGNORE_VIEW_SETTING 1, FLAG_IGNORE_GLOBAL_SETTING 2).
// - "com.tallowmark.game.PlatformAndroid": the game's link openers, static "openInstagram" and
//   "openFacebook" (arguments: account identifier, fallback web address). Without the apps on a
//   headless device they open the fallback address with Device::OpenURL.
class AndroidBridge {
 public:
  static constexpr const char* kHapticConstantsClass = "android.view.HapticFeedbackConstants";
  static constexpr const char* kPlatformAndroidClass = "com.tallowmark.game.PlatformAndroid";

  virtual ~AndroidBridge() = default;

  // A static int field of a platform class; none when the class or the field does not exist
  // (where Java would throw).
  virtual std::optional<int> GetStaticInt(std::string_view className, std::string_view field);
  // A static method of a platform class, given the application context and string arguments.
  virtual AndroidCallResult CallStatic(std::string_view className, std::string_view method,
                                       const std::vector<std::string>& args);

  // The engine's player view that haptics go through; none on this device.
  virtual bool HasPlayerView() const { return false; }
  // The view's performHapticFeedback(feedbackConstant, flags): true when the pulse was played.
  virtual bool PerformHapticFeedback(int feedbackConstant, int flags);
  // The view's isHapticFeedbackEnabled().
  virtual bool IsHapticFeedbackEnabled() const { return false; }

  // The bridge game code calls: a base bridge until another is installed.
  static AndroidBridge& Current();
  // Installs `bridge` for the rest of the run (until the engine resets) and returns it.
  template <class T>
  static T& Install(std::unique_ptr<T> bridge) {
    T& installed = *bridge;
    Replace(std::move(bridge));
    return installed;
  }
  static void Reset();

 private:
  static void Replace(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace eng
