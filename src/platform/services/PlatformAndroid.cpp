#include "services/PlatformAndroid.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "services/AndroidBridge.h"

namespace eng {
namespace {

const bool kReset = (ResetRegistry::Add(&PlatformAndroid::Reset), true);

PlatformAndroid::Accounts& Stored() {
  static PlatformAndroid::Accounts accounts;
  return accounts;
}

}  // namespace

const PlatformAndroid::Accounts& PlatformAndroid::GetAccounts() {
  return Stored();
}

void PlatformAndroid::SetAccounts(Accounts accounts) {
  Stored() = std::move(accounts);
}

void PlatformAndroid::Reset() {
  Stored() = Accounts{};
}

void PlatformAndroid::Call(std::string_view method, std::string_view identifier,
                           std::string_view fallbackUrl) {
  const AndroidCallResult result =
      AndroidBridge::Current().CallStatic(AndroidBridge::kPlatformAndroidClass, method,
                                          {std::string(identifier), std::string(fallbackUrl)});
  if (!result.ok) Log::Error("exception {}", result.error);
}

void PlatformAndroid::openInstagram(std::string_view identifier, std::string_view fallbackUrl) {
  Call("openInstagram", identifier, fallbackUrl);
}

void PlatformAndroid::openFacebook(std::string_view identifier, std::string_view fallbackUrl) {
  Call("openFacebook", identifier, fallbackUrl);
}

void PlatformAndroid::openMorwenInstagram() {
  openInstagram(Stored().morwenInstagram.identifier, Stored().morwenInstagram.fallbackUrl);
}

void PlatformAndroid::openMorwenFacebook() {
  openFacebook(Stored().morwenFacebook.identifier, Stored().morwenFacebook.fallbackUrl);
}

void PlatformAndroid::openTelvgamesInstagram() {
  openInstagram(Stored().telvgamesInstagram.identifier, Stored().telvgamesInstagram.fallbackUrl);
}

void PlatformAndroid::openTelvgamesFacebook() {
  openFacebook(Stored().telvgamesFacebook.identifier, Stored().telvgamesFacebook.fallbackUrl);
}

}  // namespace eng
