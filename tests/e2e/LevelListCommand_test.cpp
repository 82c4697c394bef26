#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/EngineTest.h"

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

TEST_F(LevelListCommandTest, PrintsTheLevelListsOfTheShippedLevels) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  int code = 0;
  EXPECT_EQ(Run(ShippedContent(), "--bosses", code),
            "{\"m_keys\":[1],\"m_values\":[{\"list\":[\"Level_1_1\",\"Level_1_2\"]}]}\n"
            "{\"m_keys\":[],\"m_values\":[]}\n");
  EXPECT_EQ(code, 0);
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
