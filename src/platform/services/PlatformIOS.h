#pragma once

namespace eng {

// The social-link openers of an iOS build, which opens no links: every opener does nothing.
class PlatformIOS {
 public:
  // No layout of the game depends on the notch.
  static bool isIphoneX() { return false; }
  static void openMorwenInstagram() {}
  static void openMorwenFacebook() {}
  static void openTelvgamesInstagram() {}
  static void openTelvgamesFacebook() {}
};

}  // namespace eng
