/*
 * Opens social accounts by passing a method name, an account identifier and a web address to the
 * Android platform class through AndroidBridge. The four account openers look up their entry in
 * GetAccounts and go through openInstagram or openFacebook, which both end in Call.
 */
#include "services/PlatformAndroid.h"

#include "engine/Log.h"
#include "services/AndroidBridge.h"

namespace eng {

// Built on the first call and kept until the process ends, so the openers can hold references into
// it.
const PlatformAndroid::Accounts& PlatformAndroid::GetAccounts() {
  static const Accounts accounts;
  return accounts;
}

void PlatformAndroid::Call(std::string_view method, std::string_view identifier,
                           std::string_view fallbackUrl) {
  const AndroidCallResult result =
      AndroidBridge::Current().CallStatic(AndroidBridge::kPlatformAndroidClass, method,
                                          {std::string(identifier), std::string(fallbackUrl)});
  if (!result.ok) Log::Error("exception {}", result.error);
}

void PlatformAndroid::openInstagram(std::string_view identifier, std::string_view fallbackUrl) {
  // The name travels as text, so renaming the C++ method does not rename what is called on the
  // Android side.
  Call("openInstagram", identifier, fallbackUrl);
}

void PlatformAndroid::openFacebook(std::string_view identifier, std::string_view fallbackUrl) {
  Call("openFacebook", identifier, fallbackUrl);
}

void PlatformAndroid::openMorwenInstagram() {
  const Account& account = GetAccounts().morwenInstagram;
  openInstagram(account.identifier, account.fallbackUrl);
}

void PlatformAndroid::openMorwenFacebook() {
  const Account& account = GetAccounts().morwenFacebook;
  openFacebook(account.identifier, account.fallbackUrl);
}

void PlatformAndroid::openTelvgamesInstagram() {
  const Account& account = GetAccounts().telvgamesInstagram;
  openInstagram(account.identifier, account.fallbackUrl);
}

void PlatformAndroid::openTelvgamesFacebook() {
  const Account& account = GetAccounts().telvgamesFacebook;
  openFacebook(account.identifier, account.fallbackUrl);
}

}  // namespace eng
