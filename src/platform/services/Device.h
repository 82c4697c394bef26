#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Stored and compared as these values.
enum class RuntimePlatform {
  Android = 0,
  IPhonePlayer = 1,
  OSXPlayer = 2,
  WindowsPlayer = 3,
  LinuxPlayer = 4,
  OSXEditor = 5,
  WindowsEditor = 6,
  LinuxEditor = 7,
  WebGLPlayer = 8,
};

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

// The device the game runs on, as the game asks about it: which platform, which build of the
// application, whether the internet is there, and the few things it asks the device to do
// (open a link, quit, the clipboard). Headless, every answer is a setting tests may change;
// the defaults are those of an Android phone on Wi-Fi, the platform the game is tuned for.
class Device {
 public:
  static RuntimePlatform Platform() { return platform_; }
  static void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  // One of the editor platforms.
  static bool IsEditor();

  // The store identifier and the version of the build.
  static const std::string& ApplicationIdentifier() { return identifier_; }
  static void SetApplicationIdentifier(std::string identifier);
  static const std::string& ApplicationVersion() { return version_; }
  static void SetApplicationVersion(std::string version);

  static NetworkReachability InternetReachability() { return reachability_; }
  static void SetInternetReachability(NetworkReachability reachability) {
    reachability_ = reachability;
  }

  // Asks the device to open a web page (http, https) or a store page (market://,
  // itms-apps://). Nothing is launched: an accepted address is recorded in OpenedUrls().
  // Anything else (another scheme, spaces or control characters, no address after the
  // scheme) is refused and logged. True when accepted.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  static const std::vector<std::string>& OpenedUrls() { return opened_; }

  // Ends the run after the current frame (Application::Quit).
  static void Quit();

  // The system clipboard, kept in the process.
  static const std::string& ClipboardText() { return clipboard_; }
  static void SetClipboardText(std::string text) { clipboard_ = std::move(text); }

  // First-start state: Android, Wi-Fi, the built-in identifier and version, nothing opened, an
  // empty clipboard.
  static void Reset();

  static constexpr const char* kDefaultIdentifier = "com.tallowmark.game";
  static constexpr const char* kDefaultVersion = "1.0.0";

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::Android;
  static inline std::string identifier_ = kDefaultIdentifier;
  static inline std::string version_ = kDefaultVersion;
  static inline NetworkReachability reachability_ =
      NetworkReachability::ReachableViaLocalAreaNetwork;
  static inline std::vector<std::string> opened_;
  static inline std::string clipboard_;
};

}  // namespace eng
