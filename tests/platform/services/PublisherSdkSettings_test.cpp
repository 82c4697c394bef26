/*
 * Checks how the SDK settings are read from a JSON file. Usable fields replace their defaults one
 * by one, an unusable value is dropped with a warning that names it, and a file that cannot be
 * read as a whole gives the defaults. The tests write files into the data folder, load them and
 * compare both the result and the captured log. One test goes through PublisherSdk instead, to see
 * which file it picks.
 */
#include "services/PublisherSdkSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Files.h"
#include "services/PublisherSdk.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkSettingsTest : public test::EngineTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = DataFolder() / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller loads it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
};

TEST_F(PublisherSdkSettingsTest, ReadsEverySectionAndReportsWhatItCannotUse) {
  // Four entries cannot be used: a negative time, an unknown answer, a string in place of a number
  // and an unknown section. Their valid neighbours in the same sections must still be applied.
  const auto file = Write("custom.json", R"({
    "startup": {"platform_seconds": 0.5, "mediation_seconds": -1},
    "remote_config": {"outcome": "hang", "timeout_seconds": 3,
                      "game_settings": {"interstitial_min_level": 2}},
    "consent": {"required": true, "answer": "maybe"},
    "ads": {"reward": "skipped", "load_seconds": "soon",
            "placements": [{"name": "ad_rewarded_upgrade", "available": false}]},
    "promo": {"installed": ["otherapp://"]},
    "colour": "red"
  })");
  const PublisherSdkSettings s = PublisherSdkSettings::Load(file);
  EXPECT_FLOAT_EQ(s.startup.platform_seconds, 0.5f);
  EXPECT_EQ(s.remote_config.outcome, "hang");
  EXPECT_FLOAT_EQ(s.remote_config.timeout_seconds, 3);
  EXPECT_EQ(s.remote_config.game_settings.dump(), R"({"interstitial_min_level":2})");
  EXPECT_TRUE(s.consent.required);
  EXPECT_EQ(s.ads.reward, "skipped");
  ASSERT_NE(s.ads.Find("ad_rewarded_upgrade"), nullptr);
  EXPECT_FALSE(s.ads.Find("ad_rewarded_upgrade")->available);
  EXPECT_EQ(s.ads.Find("ad_rewarded_boss_reward"), nullptr);
  EXPECT_EQ(s.promo.installed, std::vector<std::string>{"otherapp://"});
  // What could not be used keeps its default, each named in a warning.
  EXPECT_FLOAT_EQ(s.startup.mediation_seconds, 0);
  EXPECT_EQ(s.consent.answer, "grant");
  // Compares with a freshly built struct, so the test follows the default if it changes.
  EXPECT_FLOAT_EQ(s.ads.load_seconds, PublisherSdkAdSettings{}.load_seconds);
  for (const char* named :
       {"colour", "ads.load_seconds", "consent.answer", "startup.mediation_seconds"})
    EXPECT_TRUE(log.Contains(named, LogLevel::Warning)) << named;
}

TEST_F(PublisherSdkSettingsTest, MissingFileIsSilentAndDamagedFileWarns) {
  const PublisherSdkSettings missing = PublisherSdkSettings::Load(DataFolder() / "none.json");
  // Has to come before the damaged file is loaded, since that load adds a warning to the same log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(missing.remote_config.outcome, "success");
  const PublisherSdkSettings damaged = PublisherSdkSettings::Load(Write("bad.json", R"({"ads": )"));
  EXPECT_TRUE(log.Contains("bad.json", LogLevel::Warning));
  EXPECT_EQ(damaged.ads.reward, "earned");
}

TEST_F(PublisherSdkSettingsTest, TheSdkReadsTheDataFolderFileOrTheNamedOne) {
  // Written after the engine has started but before the first call to Settings, which must still
  // pick it up.
  Write(PublisherSdkSettings::kDefaultFileName, R"({"ads": {"reward": "failed"}})");
  EXPECT_EQ(PublisherSdk::Settings().ads.reward, "failed");
  // Naming a file takes effect even though settings have already been read: "failed" becomes
  // "skipped".
  PublisherSdk::UseSettingsFile(Write("other.json", R"({"ads": {"reward": "skipped"}})"));
  EXPECT_EQ(PublisherSdk::Settings().ads.reward, "skipped");
}

TEST_F(PublisherSdkSettingsTest, HostileFilesGiveTheDefaultsWithOneWarning) {
  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  const std::filesystem::path link = DataFolder() / "zero.json";
  // /dev/zero has no end, so reading it until end of file would never return.
  std::filesystem::create_symlink("/dev/zero", link);
  // The 100,000 nested brackets could exhaust the stack of a recursive parser, and the file of
  // spaces is just one byte over the read limit.
  const Case cases[] = {
      {"a device", link},
      {"deep nesting in the served configuration",
       Write("deep.json", R"({"remote_config": {"game_settings": )" + std::string(100000, '[') +
                              std::string(100000, ']') + "}}")},
      {"over the size limit", Write("huge.json", std::string(Files::kMaxReadBytes + 1, ' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared on each pass, so the count below covers one file alone.
    log.Clear();
    const PublisherSdkSettings s = PublisherSdkSettings::Load(c.file);
    EXPECT_EQ(s.remote_config.game_settings, Json::object());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(c.file.filename().string(), LogLevel::Warning));
  }
}

TEST_F(PublisherSdkSettingsTest, TimesBeyondAnHourAreBroughtDownWithAWarning) {
  // 3.4e38 still fits in a float, so it is the one-hour limit that brings it down to 3600. The
  // second time is exactly 3600, which is within the limit and draws no warning; hence the count
  // of one.
  const PublisherSdkSettings s =
      PublisherSdkSettings::Load(Write("slow.json", R"({"consent": {"answer_after_seconds": 3.4e38},
                             "ads": {"show_seconds": 3600}})"));
  EXPECT_FLOAT_EQ(s.consent.answer_after_seconds, 3600);
  EXPECT_FLOAT_EQ(s.ads.show_seconds, 3600);
  EXPECT_TRUE(log.Contains("consent.answer_after_seconds", LogLevel::Warning));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace eng
