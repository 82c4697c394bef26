/*
 * Answers calls to Android classes without Java and holds the one installed bridge. Lookups check
 * the platform and class before the member, and a failure comes back as an empty optional or an
 * error text in the style of Java's exceptions. A reference from Current lasts until the bridge is
 * replaced or reset.
 */
#include "services/AndroidBridge.h"

#include <array>
#include <utility>

#include "engine/ResetRegistry.h"
#include "services/Device.h"

namespace eng {
namespace {

// A function's static is made on first use, so it is ready even for calls during static
// initialization.
std::unique_ptr<AndroidBridge>& Installed() {
  static std::unique_ptr<AndroidBridge> installed;
  return installed;
}

const bool kAndroidBridgeReset = (ResetRegistry::Add(&AndroidBridge::Reset), true);

constexpr std::array<std::pair<std::string_view, int>, 6> kHapticConstants{{
    {"LONG_PRESS", 0},
    {"VIRTUAL_KEY", 1},
    {"KEYBOARD_TAP", 3},
    {"CLOCK_TICK", 4},
    {"FLAG_IGNORE_VIEW_SETTING", 1},
    {"FLAG_IGNORE_GLOBAL_SETTING", 2},
}};

bool OnAndroid() {
  return Device::Platform() == RuntimePlatform::Android;
}

AndroidCallResult Thrown(std::string what) {
  return AndroidCallResult{false, std::move(what)};
}

}  // namespace

std::optional<int> AndroidBridge::GetStaticInt(std::string_view className, std::string_view field) {
  if (!OnAndroid() || className != kHapticConstantsClass) return std::nullopt;
  for (const auto& [name, value] : kHapticConstants) {
    if (name == field) return value;
  }
  return std::nullopt;
}

AndroidCallResult AndroidBridge::CallStatic(std::string_view className, std::string_view method,
                                            const std::vector<std::string>& args) {
  if (!OnAndroid() || className != kPlatformAndroidClass) {
    return Thrown("java.lang.ClassNotFoundException: " + std::string(className));
  }
  if (method != "openInstagram" && method != "openFacebook") {
    return Thrown("java.lang.NoSuchMethodError: " + std::string(method));
  }
  // Checked before args[1] is read: "openFacebook" with one argument ends here. The first argument
  // is not used.
  if (args.size() != 2) {
    return Thrown("java.lang.NoSuchMethodError: " + std::string(method) + " takes 2 arguments");
  }
  Device::OpenURL(args[1]);
  return AndroidCallResult{true, {}};
}

bool AndroidBridge::PerformHapticFeedback(int feedbackConstant, int flags) {
  (void)feedbackConstant;
  (void)flags;
  return false;
}

AndroidBridge& AndroidBridge::Current() {
  if (!Installed()) Installed() = std::make_unique<AndroidBridge>();
  return *Installed();
}

void AndroidBridge::Replace(std::unique_ptr<AndroidBridge> bridge) {
  Installed() = std::move(bridge);
}

// Leaves the slot empty; the next Current() makes a base bridge again.
void AndroidBridge::Reset() {
  Installed().reset();
}

}  // namespace eng
