/*
 * Checks the state the SDK keeps between runs: the premium flag, the rate popup flag, the consent
 * answer and a cached remote configuration, all in one state.json. Tests change it through the
 * setters or write the file by hand, then restart the engine and read it again. A file that cannot
 * be parsed is renamed and the state starts over from its defaults, while a folder in its place is
 * left as it is.
 */
#include "services/PublisherSdkStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkStorageTest : public test::EngineTest {
 protected:
  // Drops what is held in memory but keeps the data folder, so values read afterwards must come
  // from disk.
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
  // Nothing has been saved yet in this test, and an ofstream does not create missing folders.
  std::filesystem::create_directories(PublisherSdkStorage::Folder());
  std::ofstream(PublisherSdkStorage::Folder() / "state.json") << R"({"premium": tr)";
  EXPECT_FALSE(PublisherSdkStorage::IsPremium());
  EXPECT_TRUE(log.Contains("state.json.damaged", LogLevel::Warning));
  EXPECT_TRUE(std::filesystem::exists(PublisherSdkStorage::Folder() / "state.json.damaged"));
  // Saving after the move must write a new state.json that the next run can read.
  PublisherSdkStorage::SetPremium(true);
  NextRun();
  EXPECT_TRUE(PublisherSdkStorage::IsPremium());
}

// A cached copy that cannot be read must not stop every later offline start.
TEST_F(PublisherSdkStorageTest, AnUnreadableCachedConfigurationIsMovedAsideOnce) {
  // Saving here creates the folder that the raw write below needs; the restart then makes the next
  // read go to the replaced file.
  PublisherSdkStorage::SetPremium(true);
  NextRun();
  std::ofstream(PublisherSdkStorage::Folder() / "state.json")
      << R"({"premium": true, "remote_config": {"game_settings": )" << std::string(100000, '[')
      << std::string(100000, ']') << "}}";
  // The nesting is far beyond the limit of 128, so the read yields no configuration and the file
  // is moved aside.
  EXPECT_FALSE(PublisherSdkStorage::RemoteConfig("tag-a").has_value());
  EXPECT_TRUE(log.Contains("nested deeper than 128 levels", LogLevel::Warning));
  PublisherSdkStorage::SetConsent(PublisherSdkConsent::Granted);
  // A second damage keeps its own copy beside the first.
  std::ofstream(PublisherSdkStorage::Folder() / "state.json") << "{";
  // Shutting down must not save the state held in memory: that would put Granted over the damaged
  // file, and the consent below would not be Unknown.
  NextRun();
  EXPECT_EQ(PublisherSdkStorage::Consent(), PublisherSdkConsent::Unknown);
  EXPECT_TRUE(std::filesystem::exists(PublisherSdkStorage::Folder() / "state.json.damaged"));
  EXPECT_TRUE(std::filesystem::exists(PublisherSdkStorage::Folder() / "state.json.damaged.2"));
}

TEST_F(PublisherSdkStorageTest, AStateThatIsNotAFileIsLeftAlone) {
  // A folder under the file's own name makes both reading and writing fail. Each is logged as an
  // error, and the folder is not renamed the way a damaged file is.
  std::filesystem::create_directories(PublisherSdkStorage::Folder() / "state.json");
  EXPECT_FALSE(PublisherSdkStorage::IsPremium());
  EXPECT_TRUE(log.Contains("a folder, not a file", LogLevel::Error));
  PublisherSdkStorage::SetPremium(true);
  EXPECT_TRUE(std::filesystem::is_directory(PublisherSdkStorage::Folder() / "state.json"));
  EXPECT_TRUE(log.Contains("could not write", LogLevel::Error));
}

}  // namespace
}  // namespace eng
