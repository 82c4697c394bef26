/*
 * Checks the functions that open social media pages on Android, and that their iOS counterparts do
 * nothing. An opener takes an account from GetAccounts and passes its identifier and web address
 * to the current AndroidBridge as a static call. With the recording bridge the tests read that
 * call back, and with the default one the web address ends up in Device::OpenedUrls. The openers
 * return nothing, so a failed call can be seen in the error log alone.
 */
#include "services/PlatformAndroid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AndroidBridge.h"
#include "services/Device.h"
#include "services/PlatformIOS.h"
#include "services/RecordingAndroidBridge.h"
#include "support/EngineTest.h"

namespace {

using eng::PlatformAndroid;

class PlatformAndroidTest : public test::EngineTest {};

// Each opener asks the bridge class for its app with the account and the web address to fall
// back on.
TEST_F(PlatformAndroidTest, EachOpenerCallsTheBridgeClassWithItsAccount) {
  // The bridge has to be installed before an opener runs, because the openers use whichever one is
  // current. Install returns the concrete recorder, which gives access to its fields.
  auto& bridge = eng::AndroidBridge::Install(std::make_unique<eng::RecordingAndroidBridge>());
  const PlatformAndroid::Accounts& accounts = PlatformAndroid::GetAccounts();
  struct Case {
    std::function<void()> open;
    const char* method;
    const PlatformAndroid::Account& account;
  };
  const Case cases[] = {
      {&PlatformAndroid::openMorwenInstagram, "openInstagram", accounts.morwenInstagram},
      {&PlatformAndroid::openMorwenFacebook, "openFacebook", accounts.morwenFacebook},
      {&PlatformAndroid::openTelvgamesInstagram, "openInstagram", accounts.telvgamesInstagram},
      {&PlatformAndroid::openTelvgamesFacebook, "openFacebook", accounts.telvgamesFacebook},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that index 0 below is the call of this opener and not of an
    // earlier one.
    bridge.staticCalls.clear();
    c.open();
    ASSERT_EQ(bridge.staticCalls.size(), 1u) << c.method;
    const auto& call = bridge.staticCalls[0];
    EXPECT_EQ(call.className, eng::AndroidBridge::kPlatformAndroidClass);
    EXPECT_EQ(call.method, c.method);
    // The order matters: the identifier comes first and the web address second, as the bridge
    // methods expect them.
    EXPECT_EQ(call.args, (std::vector<std::string>{c.account.identifier, c.account.fallbackUrl}));
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

// The default device has no apps: the web address opens.
TEST_F(PlatformAndroidTest, APhoneWithoutTheAppOpensTheWebAddress) {
  PlatformAndroid::openTelvgamesInstagram();
  ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
  EXPECT_EQ(eng::Device::OpenedUrls()[0],
            PlatformAndroid::GetAccounts().telvgamesInstagram.fallbackUrl);
}

TEST_F(PlatformAndroidTest, AThrowingCallIsLoggedAndChangesNothing) {
  auto& bridge = eng::AndroidBridge::Install(std::make_unique<eng::RecordingAndroidBridge>());
  bridge.staticCallError = "android.content.ActivityNotFoundException";
  PlatformAndroid::openMorwenFacebook();
  EXPECT_TRUE(
      log.Contains("exception android.content.ActivityNotFoundException", eng::LogLevel::Error));
  // The web address is a fallback for a missing app, not for a call that throws, so nothing opens
  // here.
  EXPECT_TRUE(eng::Device::OpenedUrls().empty());
  // Away from Android the class is not there at all.
  eng::AndroidBridge::Reset();
  // Putting the default bridge back is not enough, since on the Android platform it would open the
  // web address. The platform has to change as well for the class to be missing.
  eng::Device::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
  PlatformAndroid::openMorwenInstagram();
  EXPECT_TRUE(log.Contains("ClassNotFoundException", eng::LogLevel::Error));
}

TEST_F(PlatformAndroidTest, TheIosOpenersDoNothing) {
  // Installed so that a stray call from an iOS opener would be recorded and fail the test.
  auto& bridge = eng::AndroidBridge::Install(std::make_unique<eng::RecordingAndroidBridge>());
  EXPECT_FALSE(eng::PlatformIOS::isIphoneX());
  eng::PlatformIOS::openMorwenInstagram();
  eng::PlatformIOS::openMorwenFacebook();
  eng::PlatformIOS::openTelvgamesInstagram();
  eng::PlatformIOS::openTelvgamesFacebook();
  EXPECT_TRUE(bridge.staticCalls.empty());
  EXPECT_TRUE(eng::Device::OpenedUrls().empty());
}

}  // namespace
