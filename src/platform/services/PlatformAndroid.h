#pragma once

#include <string>
#include <string_view>

namespace eng {

// The social-link openers of an Android build: each asks the platform class
// "com.tallowmark.game.PlatformAndroid" (AndroidBridge) to open an account in its app, with a web
// address for a phone without the app. A call that throws is logged ("exception" and what was
// thrown) and changes nothing. The accounts are the product's own.
class PlatformAndroid {
 public:
  struct Account {
    std::string identifier;
    std::string fallbackUrl;
  };
  struct Accounts {
    Account morwenInstagram{"morwen.games", "https://www.instagram.com/morwen.games/"};
    Account morwenFacebook{"106512357881234", "https://www.facebook.com/morwen.games/"};
    Account telvgamesInstagram{"telvgames", "https://www.instagram.com/telvgames/"};
    Account telvgamesFacebook{"204871136620031", "https://www.facebook.com/telvgames/"};
  };

  static const Accounts& GetAccounts();

  static void openMorwenInstagram();
  static void openMorwenFacebook();
  static void openTelvgamesInstagram();
  static void openTelvgamesFacebook();
  static void openInstagram(std::string_view identifier, std::string_view fallbackUrl);
  static void openFacebook(std::string_view identifier, std::string_view fallbackUrl);

 private:
  static void Call(std::string_view method, std::string_view identifier,
                   std::string_view fallbackUrl);
};

}  // namespace eng
