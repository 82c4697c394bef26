#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegistry::ResetAll();
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ResetRegistry::ResetAll();
    std::filesystem::remove_all(folder_);
  }

  void Reopen() {
    Prefs::Close();
    Prefs::Open(folder_);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const char* name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  std::filesystem::path folder_;
};

TEST_F(PrefsTest, RoundTripsEveryTypeThroughTheFile) {
  std::string big;
  while (big.size() < 300 * 1024)
    big += "{\"line\": \"caf\xC3\xA9 \\\\ \t\x01\"}\n";
  const float tiny = std::numeric_limits<float>::denorm_min();

  Prefs::Open(folder_);
  Prefs::SetInt("coins", -42);
  Prefs::SetInt("max", INT_MAX);
  Prefs::SetFloat("volume", 0.1f);
  Prefs::SetFloat("largest", -FLT_MAX);
  Prefs::SetFloat("tiny", tiny);
  Prefs::SetString("save_game", big);
  Prefs::SetString("empty", "");
  Reopen();

  EXPECT_EQ(Prefs::GetInt("coins"), -42);
  EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("largest"), -FLT_MAX);
  EXPECT_EQ(Prefs::GetFloat("tiny"), tiny);
  EXPECT_EQ(Prefs::GetString("save_game"), big);
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "x"), "");
  EXPECT_FALSE(Prefs::IsDirty());

  // The file is for people and tools too: three sections, floats in their shortest form.
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
  const std::string text = Read("prefs.json");
  EXPECT_NE(text.find("\"volume\": 0.1\n"), std::string::npos) << text.substr(0, 200);
  const auto root = nlohmann::json::parse(text);
  EXPECT_EQ(root.at("int").at("coins"), -42);
  EXPECT_EQ(root.at("float").size(), 3u);
  EXPECT_EQ(root.at("string").at("empty"), "");
}

TEST_F(PrefsTest, WritesOnlyWhenSomethingChanged) {
  Prefs::Open(folder_);
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(Files().empty());

  Prefs::SetInt("level", 3);
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});

  Prefs::SetInt("level", 3);
  Prefs::DeleteKey("missing");
  EXPECT_FALSE(Prefs::IsDirty());
  Prefs::SetFloat("level", 3.0f);
  EXPECT_TRUE(Prefs::IsDirty());
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  Prefs::Open(folder_);
  Prefs::SetInt("k", 1);
  Prefs::SetString("k", "text");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("k", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("k"), "text");
  const auto root = nlohmann::json::parse(Read("prefs.json"));
  EXPECT_TRUE(root.at("int").empty());
  EXPECT_EQ(root.at("string").at("k"), "text");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  Prefs::Open(folder_);
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 2);
  Prefs::SetString("c", "3");
  EXPECT_TRUE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("d"));
  Prefs::DeleteKey("a");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetFloat("b"), 2.0f);

  Prefs::DeleteAll();
  Reopen();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, DamagedFilesKeepWhatCanBeRead) {
  struct Case {
    const char* name;
    const char* content;
    bool movedAside;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::vector<std::string> skipped;  // each named in a warning, and absent unless kept above
    std::vector<std::string> lost;     // cut short or past the damage: absent
  };
  const Case cases[] = {
      {"truncated", R"({"int": {"coins": 5})", true, {{"coins", 5}}, {}, {}, {}, {}},
      {"cut inside a value",
       R"({"int": {"coins": 5}, "string": {"save": "ok", "name": "Jo)",
       true,
       {{"coins", 5}},
       {},
       {{"save", "ok"}},
       {},
       {"name"}},
      {"nested values before the cut",
       R"({"int": {"list": [1, 2], "deep": {"x": 1}, "coins": 5}, "string": {"name": "Jo)",
       true,
       {{"coins", 5}},
       {},
       {},
       {},
       {"list", "deep", "x", "name"}},
      {"cut after a number",
       R"({"int": {"coins": 5, "gems": 12)",
       true,
       {{"coins", 5}},
       {},
       {},
       {},
       {"gems"}},
      {"garbage in the middle",
       R"({"int": {"coins": 5, "gems": 7 x "keys": 3}})",
       true,
       {{"coins", 5}},
       {},
       {},
       {},
       {"gems", "keys"}},
      {"empty file", "", true, {}, {}, {}, {}, {}},
      {"not an object", "[1, 2]", true, {}, {}, {}, {}, {}},
      {"wrong-typed entries",
       R"({"int": {"coins": 5, "name": "x", "half": 1.5, "huge": 9999999999},
           "float": {"volume": 0.5, "whole": 2, "word": "x", "far": 1e39},
           "string": {"save": "{}", "number": 3}})",
       false,
       {{"coins", 5}},
       {{"volume", 0.5f}, {"whole", 2.0f}},
       {{"save", "{}"}},
       {"name", "half", "huge", "word", "far", "number"},
       {}},
      {"sections not objects",
       R"({"int": [1], "float": "x", "string": {"save": "ok"}})",
       false,
       {},
       {},
       {{"save", "ok"}},
       {"int", "float"},
       {}},
      {"key in two sections",
       R"({"int": {"k": 1}, "string": {"k": "s"}})",
       false,
       {{"k", 1}},
       {},
       {},
       {"k"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Write("prefs.json", c.content);

    LogCapture capture;
    Prefs::Open(folder_);
    for (const auto& [key, value] : c.ints)
      EXPECT_EQ(Prefs::GetInt(key), value) << key;
    for (const auto& [key, value] : c.floats)
      EXPECT_EQ(Prefs::GetFloat(key), value) << key;
    for (const auto& [key, value] : c.strings)
      EXPECT_EQ(Prefs::GetString(key), value) << key;
    for (const std::string& key : c.lost)
      EXPECT_FALSE(Prefs::HasKey(key)) << key;
    for (const std::string& key : c.skipped) {
      EXPECT_TRUE(capture.Contains("\"" + key + "\"", LogLevel::Warning)) << key;
      const bool kept = c.ints.contains(key) || c.floats.contains(key) || c.strings.contains(key);
      if (!kept) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
      }
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), c.movedAside ? 1u : 0u);

    // The next save must not destroy what the player had.
    Prefs::SetInt("fresh", 1);
    Prefs::Close();
    if (c.movedAside) {
      EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.damaged"}));
      EXPECT_EQ(Read("prefs.json.damaged"), c.content);
    } else {
      EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
    }
    Prefs::Open(folder_);
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    Prefs::Close();
  }
}

TEST_F(PrefsTest, FailedSaveStaysDirtyAndLogsOnce) {
  Write("blocker", "a file where the data folder should be");
  LogCapture capture;
  Prefs::Open(folder_ / "blocker" / "data");
  Prefs::SetInt("coins", 1);
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(Prefs::HasKey("nan"));
  EXPECT_TRUE(capture.Contains("\"nan\"", LogLevel::Error));
  capture.Clear();

  EXPECT_FALSE(Prefs::Save());
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("prefs.json", LogLevel::Error));
}

}  // namespace
}  // namespace eng
