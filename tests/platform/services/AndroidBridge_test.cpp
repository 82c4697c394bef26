/*
 * Checks the bridge that stands between the engine and Android's Java classes, first with the
 * default device and then with a recording phone. Calls go through the bridge that is current, and
 * their results come back as an optional integer, a boolean or a call result with an error text.
 * The default bridge answers from the platform set on Device and sends links to
 * Device::OpenedUrls, while the recording one keeps what it was asked in public fields. A test
 * must install its recording bridge before it asks for the current one.
 */
#include "services/AndroidBridge.h"

#include <gtest/gtest.h>

#include "services/Device.h"
#include "services/RecordingAndroidBridge.h"
#include "support/EngineTest.h"

namespace {

using eng::AndroidBridge;

constexpr const char* kHaptics = AndroidBridge::kHapticConstantsClass;

class AndroidBridgeTest : public test::EngineTest {};

TEST_F(AndroidBridgeTest, TheDefaultDeviceHasTheConstantsButNoHaptics) {
  AndroidBridge& bridge = AndroidBridge::Current();
  EXPECT_EQ(bridge.GetStaticInt(kHaptics, "VIRTUAL_KEY"), 1);
  EXPECT_EQ(bridge.GetStaticInt(kHaptics, "KEYBOARD_TAP"), 3);
  EXPECT_EQ(bridge.GetStaticInt(kHaptics, "FLAG_IGNORE_GLOBAL_SETTING"), 2);
  EXPECT_EQ(bridge.GetStaticInt(kHaptics, "NO_SUCH_FIELD"), std::nullopt);
  EXPECT_EQ(bridge.GetStaticInt("android.view.Nothing", "VIRTUAL_KEY"), std::nullopt);
  EXPECT_FALSE(bridge.HasPlayerView());
  EXPECT_FALSE(bridge.IsHapticFeedbackEnabled());
  EXPECT_FALSE(bridge.PerformHapticFeedback(1, 2));

  // Away from Android there are no Android classes at all.
  eng::Device::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
  // The same bridge reference that answered 1 above now has no value, so the platform is looked up
  // at the time of the call and not fixed when the bridge is made.
  EXPECT_EQ(bridge.GetStaticInt(kHaptics, "VIRTUAL_KEY"), std::nullopt);
  const eng::AndroidCallResult call = bridge.CallStatic(
      AndroidBridge::kPlatformAndroidClass, "openInstagram", {"tallowmark", "https://x.test/"});
  EXPECT_FALSE(call.ok);
  EXPECT_NE(call.error.find("ClassNotFoundException"), std::string::npos);
}

TEST_F(AndroidBridgeTest, LinkOpenersFallBackToTheWebAddress) {
  AndroidBridge& bridge = AndroidBridge::Current();
  EXPECT_TRUE(bridge
                  .CallStatic(AndroidBridge::kPlatformAndroidClass, "openFacebook",
                              {"123456", "https://www.facebook.com/tallowmark"})
                  .ok);
  ASSERT_EQ(eng::Device::OpenedUrls().size(), 1u);
  EXPECT_EQ(eng::Device::OpenedUrls()[0], "https://www.facebook.com/tallowmark");
  // openTikTok has the right number of arguments but is not a known method, and openFacebook with
  // one argument lacks the web address to fall back on. Both come back as failed calls.
  EXPECT_FALSE(
      bridge.CallStatic(AndroidBridge::kPlatformAndroidClass, "openTikTok", {"a", "b"}).ok);
  EXPECT_FALSE(bridge.CallStatic(AndroidBridge::kPlatformAndroidClass, "openFacebook", {"a"}).ok);
}

TEST_F(AndroidBridgeTest, TheRecordingPhoneVibratesAndRecordsUntilTheEngineResets) {
  auto& phone = AndroidBridge::Install(std::make_unique<eng::RecordingAndroidBridge>());
  AndroidBridge& bridge = AndroidBridge::Current();
  EXPECT_EQ(&bridge, &phone);
  EXPECT_TRUE(bridge.HasPlayerView());
  EXPECT_TRUE(bridge.IsHapticFeedbackEnabled());
  // The -1 fallback matches neither expected constant, so a failed lookup would show up in the
  // recorded values below.
  const int key = bridge.GetStaticInt(kHaptics, "VIRTUAL_KEY").value_or(-1);
  const int flag = bridge.GetStaticInt(kHaptics, "FLAG_IGNORE_GLOBAL_SETTING").value_or(-1);
  EXPECT_TRUE(bridge.PerformHapticFeedback(key, flag));
  ASSERT_EQ(phone.haptics.size(), 1u);
  EXPECT_EQ(phone.haptics[0].feedbackConstant, 1);
  EXPECT_EQ(phone.haptics[0].flags, 2);
  // The counters cover the two constant lookups and the single enabled query above, which lets a
  // caller's caching be checked.
  EXPECT_EQ(phone.constantReads, 2);
  EXPECT_EQ(phone.enabledQueries, 1);

  phone.hapticEnabled = false;
  EXPECT_FALSE(bridge.IsHapticFeedbackEnabled());
  phone.playerView = false;
  // Without a player view the request is refused before it is recorded, so the list stays at one
  // entry.
  EXPECT_FALSE(bridge.PerformHapticFeedback(key, flag));
  EXPECT_EQ(phone.haptics.size(), 1u);

  // A set error makes the static call fail, yet the call is still recorded with its arguments and
  // no web address opens in its place.
  phone.staticCallError = "java.lang.SecurityException";
  const auto call = bridge.CallStatic(AndroidBridge::kPlatformAndroidClass, "openInstagram",
                                      {"id", "https://x.test/"});
  EXPECT_EQ(call.error, "java.lang.SecurityException");
  ASSERT_EQ(phone.staticCalls.size(), 1u);
  EXPECT_EQ(phone.staticCalls[0].args[0], "id");
  EXPECT_TRUE(eng::Device::OpenedUrls().empty());

  Restart(FixtureContent());
  EXPECT_FALSE(AndroidBridge::Current().HasPlayerView());
}

}  // namespace
