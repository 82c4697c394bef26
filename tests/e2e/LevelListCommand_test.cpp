#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Serializer.h"

#include "support/EngineTest.h"
#include "world/WorldInfo.h"

namespace {

// The level catalogue's build step, run as a designer runs it.
class LevelListCommandTest : public test::EngineTest {
 protected:
  static std::filesystem::path Binary() {
    return std::filesystem::path(SNIPER_BINARY_DIR) / "tools" / "level_list";
  }

  // Stdout of the tool on `content`, and its exit code.
  static std::string Run(const std::filesystem::path& content, const std::string& options,
                         int& code) {
    const std::string command =
        Binary().string() + " --content " + content.string() + " " + options + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr)
      out += buffer;
    code = pipe != nullptr ? WEXITSTATUS(pclose(pipe)) : -1;
    return out;
  }
};

// Every level the built-in lists name ships, so the printed lists hold those names, each world's in
// the order a designer reads them (numbers as numbers).
TEST_F(LevelListCommandTest, PrintsTheLevelListsOfTheShippedLevels) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  Restart(ShippedContent());
  WorldInfo::Initialize();
  int code = 0;
  const std::string out = Run(ShippedContent(), "--bosses", code);
  EXPECT_EQ(code, 0);
  const size_t newline = out.find('\n');
  ASSERT_NE(newline, std::string::npos);
  WorldInfo::Levels general, bosses;
  ASSERT_TRUE(eng::FromJsonText(general, out.substr(0, newline)));
  ASSERT_TRUE(eng::FromJsonText(bosses, out.substr(newline + 1)));
  for (const int world : {1, 2, 3}) {
    SCOPED_TRACE(world);
    const auto type = static_cast<WorldInfo::Type>(world);
    std::set<std::string> listed;
    for (const auto* lists : {&WorldInfo::general, &WorldInfo::newLevels}) {
      ASSERT_TRUE(lists->has_value() && (*lists)->Find(type) != nullptr);
      listed.insert((*lists)->Find(type)->list.begin(), (*lists)->Find(type)->list.end());
    }
    ASSERT_NE(general.Find(type), nullptr);
    const std::vector<std::string>& printed = general.Find(type)->list;
    EXPECT_EQ(std::set<std::string>(printed.begin(), printed.end()), listed);
    const std::string n = std::to_string(world);
    EXPECT_EQ(printed.front(), "Level_" + n + "_1");
    ASSERT_NE(bosses.Find(type), nullptr);
    EXPECT_EQ(
        bosses.Find(type)->list,
        (std::vector<std::string>{"Boss_" + n + "_1", "Boss_" + n + "_2", "Boss_" + n + "_3"}));
  }
  const std::vector<std::string>& first = general.Find(WorldInfo::Type::Bakery)->list;
  EXPECT_LT(std::find(first.begin(), first.end(), "Level_1_9"),
            std::find(first.begin(), first.end(), "Level_1_10"));
}

// A level whose name has no world number cannot go into a list.
TEST_F(LevelListCommandTest, ALevelNameWithoutAWorldFails) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  const std::filesystem::path content = DataFolder() / "content";
  std::filesystem::copy(ShippedContent(), content, std::filesystem::copy_options::recursive);
  // A copy of a level under a root name without a world number.
  std::ifstream in(content / "Levels" / "World_1" / "Level_1_1.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.replace(text.find("\"Level_1_1\""), 11, "\"Street\"");
  std::ofstream(content / "Levels" / "World_1" / "Street.json") << text;
  int code = 0;
  EXPECT_EQ(Run(content, "", code), "");
  EXPECT_EQ(code, 1);
}

}  // namespace
