/*
 * Checks the simulated phone: which addresses it agrees to open, and the settings that stand in
 * for a real device. OpenURL reports whether it accepted an address and adds accepted ones to a
 * shared list, while refused ones leave a warning in the log. The platform, version, clipboard and
 * quit request are also shared state, which restarting the engine puts back to its defaults.
 */
#include "services/Device.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "support/EngineTest.h"

namespace {

using eng::Device;

class DeviceTest : public test::EngineTest {};

TEST_F(DeviceTest, OnlyWebAndStoreAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://www.instagram.com/tallowmark", true},
      {"http://example.com/a?b=c", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.tallowmark.game", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"https://", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"", false},
      {"www.example.com", false},
  };
  size_t opened = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Device::OpenURL(c.url), c.opened);
    if (c.opened) ++opened;
  }
  // Comparing the count with the accepted cases shows that a refused address is not recorded
  // either.
  ASSERT_EQ(Device::OpenedUrls().size(), opened);
  EXPECT_EQ(Device::OpenedUrls().front(), "https://www.instagram.com/tallowmark");
  EXPECT_TRUE(log.Contains("refused to open \"file:///etc/passwd\"", eng::LogLevel::Warning));
  // The line break in the refused address is logged as "?", which keeps the warning on one line.
  EXPECT_TRUE(log.Contains("refused to open \"https://a?b\"", eng::LogLevel::Warning));
}

TEST_F(DeviceTest, PhoneDefaultsAreSettingsAndResetWithTheEngine) {
  EXPECT_EQ(Device::Platform(), eng::RuntimePlatform::Android);
  EXPECT_FALSE(Device::IsEditor());
  EXPECT_EQ(Device::InternetReachability(), eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  Device::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
  Device::SetInternetReachability(eng::NetworkReachability::NotReachable);
  Device::SetApplicationVersion("2.3.1");
  Device::SetClipboardText("{\"levels\": []}");
  EXPECT_EQ(Device::ClipboardText(), "{\"levels\": []}");
  Device::SetPlatform(eng::RuntimePlatform::LinuxEditor);
  EXPECT_TRUE(Device::IsEditor());

  Device::Quit();
  // Quit sets a request that the application can read. The process goes on, so the test can
  // continue.
  EXPECT_TRUE(eng::Application::QuitRequested());

  Restart(FixtureContent());
  EXPECT_EQ(Device::Platform(), eng::RuntimePlatform::Android);
  EXPECT_EQ(Device::ApplicationVersion(), Device::kDefaultVersion);
  EXPECT_EQ(Device::ClipboardText(), "");
  EXPECT_FALSE(eng::Application::QuitRequested());
}

}  // namespace
