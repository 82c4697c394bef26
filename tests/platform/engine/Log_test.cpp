/*
 * Checks the log's three outputs: captures held in memory, a log file and the console. Messages go
 * in through Log, and the tests read them back from a LogCapture or from the file on disk. The
 * level filters the file, while captures receive messages whatever it is. Level and file are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/LogCapture.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

// Per process, so test programs running side by side never share a file.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / (name + std::to_string(::getpid()));
}

class LogTest : public ::testing::Test {
 protected:
  // Reset on both sides, so a level or file left by other tests does not leak in, and none leaks
  // out.
  void SetUp() override { ResetRegistry::ResetAll(); }
  void TearDown() override { ResetRegistry::ResetAll(); }
};

TEST_F(LogTest, CaptureRecordsEveryLevelWhateverTheConsoleLevel) {
  Log::SetLevel(LogLevel::Off);
  LogCapture capture;
  Log::Info("coins {}", 12);
  Log::Warning("low {}", "ammo");
  Log::Error("broken");
  Log::Write(LogLevel::Warning, "plain");
  // Off is a threshold and not a level for messages, so this line is dropped and counts as zero
  // below.
  Log::Write(LogLevel::Off, "never");

  const std::vector<LogLine> expected = {{LogLevel::Info, "coins 12"},
                                         {LogLevel::Warning, "low ammo"},
                                         {LogLevel::Error, "broken"},
                                         {LogLevel::Warning, "plain"}};
  EXPECT_EQ(capture.Lines(), expected);
  EXPECT_TRUE(capture.Contains("ammo", LogLevel::Warning));
  EXPECT_FALSE(capture.Contains("ammo", LogLevel::Error));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Off), 0u);

  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
  Log::Info("after clear");
  EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
}

TEST_F(LogTest, NestedCapturesSeeOnlyTheirOwnLifetimeInAnyEndOrder) {
  auto outer = std::make_unique<LogCapture>();
  Log::Info("one");
  auto inner = std::make_unique<LogCapture>();
  Log::Info("two");
  // The older capture ends first, so ending one must take out that capture and not simply the
  // newest.
  outer.reset();
  Log::Info("three");
  EXPECT_EQ(inner->Lines(),
            (std::vector<LogLine>{{LogLevel::Info, "two"}, {LogLevel::Info, "three"}}));
  inner.reset();

  LogCapture later;
  Log::Info("four");
  EXPECT_EQ(later.Lines(), (std::vector<LogLine>{{LogLevel::Info, "four"}}));
}

TEST_F(LogTest, FileGetsLinesAtOrAboveTheLevel) {
  const auto path = TempPath("log_test_file");
  // Clears a leftover of the same name, whose text could otherwise satisfy or spoil the searches
  // below.
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::SetFile(path));
  Log::SetLevel(LogLevel::Warning);
  Log::Info("quiet line");
  Log::Warning("loud line");
  // The reset detaches the file and puts the level back to Info, so the next error must not reach
  // the file.
  ResetRegistry::ResetAll();
  Log::Error("after reset");

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("quiet line"), std::string::npos);
  EXPECT_NE(text.str().find("loud line"), std::string::npos);
  EXPECT_EQ(text.str().find("after reset"), std::string::npos);
  EXPECT_EQ(Log::Level(), LogLevel::Info);
  std::filesystem::remove(path);
}

TEST_F(LogTest, SetFileReportsAFileThatCannotBeOpened) {
  // A regular file where the folder should be: fails even for root.
  const auto blocker = TempPath("log_test_blocker");
  std::ofstream(blocker) << "x";
  LogCapture capture;
  EXPECT_FALSE(Log::SetFile(blocker / "sniper.log"));
  EXPECT_TRUE(capture.Contains("sniper.log", LogLevel::Error));
  std::filesystem::remove(blocker);
}

TEST_F(LogTest, TheFileStartsOverOnceLargeKeepingTwoOldOnes) {
  const auto folder = TempPath("log_test_rotation");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(Log::SetFile(folder / "sniper.log"));
  // 13 MB of lines are for the file, not the test's output.
  const int console = dup(STDERR_FILENO);
  const int quiet = open("/dev/null", O_WRONLY);
  // Standard error is pointed at /dev/null for the loop; the duplicate kept in console restores it
  // afterwards.
  dup2(quiet, STDERR_FILENO);
  const std::string line(1000, 'x');
  // This writes at least 13,000,000 bytes, while three files of 4 MiB hold at most 12,582,912, so
  // the oldest lines must have been thrown away.
  for (int i = 0; i < 13000; ++i)
    Log::Warning("{}", line);
  dup2(console, STDERR_FILENO);
  close(quiet);
  close(console);
  Log::SetFile({});
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_LE(entry.file_size(), 4u * 1024 * 1024) << entry.path();
  }
  EXPECT_EQ(files, 3u);
  EXPECT_TRUE(std::filesystem::exists(folder / "sniper.1.log"));
  EXPECT_TRUE(std::filesystem::exists(folder / "sniper.2.log"));
  std::filesystem::remove_all(folder);
}

TEST(LogParseLevelTest, AcceptsTheNamesAndRejectsOthers) {
  struct Case {
    const char* name;
    bool ok;
    LogLevel level;
  };
  // Names match whole and in lower case: "Info" and "errors" are refused, while "warn" is accepted
  // as a short form.
  const Case cases[] = {{"info", true, LogLevel::Info},    {"warning", true, LogLevel::Warning},
                        {"warn", true, LogLevel::Warning}, {"error", true, LogLevel::Error},
                        {"off", true, LogLevel::Off},      {"Info", false, LogLevel::Error},
                        {"", false, LogLevel::Error},      {"errors", false, LogLevel::Error}};
  for (const Case& c : cases) {
    // Starts at the value that the refused cases expect, which shows that a failed parse leaves
    // the output argument as it was.
    LogLevel level = LogLevel::Error;
    EXPECT_EQ(Log::ParseLevel(c.name, level), c.ok) << c.name;
    EXPECT_EQ(level, c.level) << c.name;
  }
}

}  // namespace
}  // namespace eng
