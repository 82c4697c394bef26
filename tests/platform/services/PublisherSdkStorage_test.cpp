#include "services/PublisherSdkStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkStorageTest : public test::EngineTest {
 protected:
  void NextRun() {
    Engine::Shutdown();
    Restart(FixtureContent());
  }
};

TEST_F(PublisherSdkStorageTest, StateSurvivesARestart) {
  EXPECT_FALSE(PublisherSdkStorage::IsPremium());
  EXPECT_FALSE(PublisherSdkStorage::IsRatePopupShown());
  EXPECT_EQ(PublisherSdkStorage::Consent(), PublisherSdkConsent::Unknown);
  PublisherSdkStorage::SetPremium(true);
  PublisherSdkStorage::SetRatePopupShown(true);
  PublisherSdkStorage::SetConsent(PublisherSdkConsent::Denied);
  PublisherSdkStorage::SetRemoteConfig("tag-a", Json::parse(R"({"game_settings": {"x": 1}})"));
  NextRun();
  EXPECT_TRUE(PublisherSdkStorage::IsPremium());
  EXPECT_TRUE(PublisherSdkStorage::IsRatePopupShown());
  EXPECT_EQ(PublisherSdkStorage::Consent(), PublisherSdkConsent::Denied);
  ASSERT_TRUE(PublisherSdkStorage::RemoteConfig("tag-a").has_value());
  EXPECT_EQ(PublisherSdkStorage::RemoteConfig("tag-a")->dump(), R"({"game_settings":{"x":1}})");
  // Another build's tag never reads it.
  EXPECT_FALSE(PublisherSdkStorage::RemoteConfig("tag-b").has_value());
  EXPECT_FALSE(PublisherSdkStorage::RemoteConfig("").has_value());
}

TEST_F(PublisherSdkStorageTest, ADamagedFileIsMovedAsideAndTheStateStartsOver) {
  std::filesystem::create_directories(PublisherSdkStorage::Folder());
  std::ofstream(PublisherSdkStorage::Folder() / "state.json") << R"({"premium": tr)";
  EXPECT_FALSE(PublisherSdkStorage::IsPremium());
  EXPECT_TRUE(log.Contains("state.json.damaged", LogLevel::Warning));
  EXPECT_TRUE(std::filesystem::exists(PublisherSdkStorage::Folder() / "state.json.damaged"));
  PublisherSdkStorage::SetPremium(true);
  NextRun();
  EXPECT_TRUE(PublisherSdkStorage::IsPremium());
}

}  // namespace
}  // namespace eng
