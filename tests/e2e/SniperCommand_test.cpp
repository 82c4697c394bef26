/*
 * Runs the built sniper command as a child process and judges it from outside, by exit code,
 * console output, log file and saved preferences. Start launches it with the test's own
 * environment and returns at once, so the caller must wait for the child; RunSniper launches it
 * with a given environment and waits itself. Tests that use Start read the log after the child has
 * ended, except for WaitForLog, which polls it during the run. Each test is skipped when the
 * command is not built.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"

namespace {

// The built command itself, run as a player runs it.
class SniperCommandTest : public test::EngineTest {
 protected:
  static std::filesystem::path Binary() {
    return std::filesystem::path(SNIPER_BINARY_DIR) / "app" / "sniper";
  }

  // A file that does not exist reads as an empty string. WaitForLog relies on this, since it may
  // look before the child has created its log.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string LogText() const { return Read(DataFolder() / "sniper.log"); }

  // Starts the command on the shipped content and this test's data folder, its console output
  // going to `console`.
  pid_t Start(const std::vector<std::string>& options, const std::filesystem::path& console) const {
    // The first entry is the program's own name, as argv expects; the caller's options follow the
    // fixed ones.
    std::vector<std::string> args = {"sniper", "--data", DataFolder().string(), "--content",
                                     ShippedContent().string()};
    args.insert(args.end(), options.begin(), options.end());
    // These pointers lead into the strings of `args`, which must not change from here until execv.
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    // Both paths are made into strings before the fork, which leaves the child nothing but system
    // calls to make.
    const std::string binary = Binary().string();
    const std::string consolePath = console.string();
    const pid_t child = fork();
    if (child == 0) {
      const int out = open(consolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // Both streams share one open file and so one offset: their output is interleaved in the
      // file, and neither overwrites the other.
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      execv(binary.c_str(), argv.data());
      // Reached only when execv fails. _exit ends the child without running the test program's
      // exit handlers, and 127 matches none of the codes the tests expect.
      _exit(127);
    }
    return child;
  }

  // Waits for the line, for at most a minute of wall time (a sanitizer build is slow).
  bool WaitForLog(const std::string& line) const {
    // 600 looks 100 ms apart make the minute. The whole log is read again each time.
    for (int i = 0; i < 600; ++i) {
      if (LogText().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

TEST_F(SniperCommandTest, AnInterruptedRunEndsLikeALeftApp) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  const pid_t child = Start({}, "/dev/null");
  ASSERT_GE(child, 0);
  // The result is kept and asserted only after the child has been signalled and reaped; asserting
  // here could leave the test with the child still running.
  const bool reached = WaitForLog("New saved game created");
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(reached) << LogText();
  // Fails if SIGTERM killed the process outright: the command has to catch the signal and exit by
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = LogText();
  EXPECT_NE(log.find("sniper: interrupted"), std::string::npos) << log;
  EXPECT_NE(log.find("sniper: stopped after"), std::string::npos) << log;
}

// Runs the command to its end with `environment` only; its exit code, or -1 when it did not exit.
int RunSniper(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>("sniper")};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // With an empty `environment` the array holds just the closing null, so the child has no
    // variables at all, not even HOME.
    std::vector<char*> envp;
    for (const std::string& e : environment)
      envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve((std::filesystem::path(SNIPER_BINARY_DIR) / "app" / "sniper").c_str(), argv.data(),
           envp.data());
    _exit(127);
  }
  int status = 0;
  // A child ended by a signal gives -1, so a crash cannot pass for an expected exit code.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(SniperCommandTest, WithoutAHomeTheCommandRefusesToStart) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  // No --data is given, so the data folder has to come from HOME. A missing HOME and a relative
  // one are both refused with code 2; the absolute one below is accepted, and the log appears
  // under .local/share/sniper inside it.
  EXPECT_EQ(RunSniper({"--frames", "1", "--content", ShippedContent().string()}, {}), 2);
  EXPECT_EQ(RunSniper({"--frames", "1", "--content", ShippedContent().string()}, {"HOME=relative"}),
            2);
  const std::string home = "HOME=" + DataFolder().string();
  EXPECT_EQ(RunSniper({"--frames", "1", "--content", ShippedContent().string()}, {home}), 0);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / ".local" / "share" / "sniper" / "sniper.log"));
}

TEST_F(SniperCommandTest, WhatReadingThePreferencesFindsReachesTheLogFile) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  // "coins" is a valid int and "gems" is a string in the int section, so the log must name "gems".
  // The run still ends with 0: a bad preference does not stop the game.
  std::ofstream(DataFolder() / "prefs.json") << R"({"int": {"coins": 5, "gems": "x"}})";
  EXPECT_EQ(RunSniper({"--frames", "1", "--data", DataFolder().string(), "--content",
                       ShippedContent().string()},
                      {}),
            0);
  const std::string log = LogText();
  EXPECT_NE(log.find("\"gems\" in section \"int\" is not a valid int"), std::string::npos) << log;
  EXPECT_NE(log.find("moved to"), std::string::npos) << log;
}

TEST_F(SniperCommandTest, ContentThatCannotStartTheGameEndsTheRunWithAnError) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  struct Case {
    const char* name;
    const char* project;  // null: the shipped one
    const char* loading;  // null: the shipped one
  };
  const Case cases[] = {
      {"a scene path out of the folder", R"({"scenes": ["../../etc/passwd", "Scenes/Gameplay"]})",
       nullptr},
      {"a loading scene that is not JSON", nullptr, R"({"objects": [)"},
      {"a loading scene that is not a scene", nullptr, "[1, 2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path content = DataFolder() / "content";
    // Every case starts from a new copy, so a file broken by the case before does not carry over.
    std::filesystem::remove_all(content);
    std::filesystem::copy(ShippedContent(), content, std::filesystem::copy_options::recursive);
    if (c.project != nullptr) std::ofstream(content / "Project.json") << c.project;
    if (c.loading != nullptr) std::ofstream(content / "Scenes" / "Loading.json") << c.loading;
    // The frame count bounds a run that starts after all; such a run would end with another code
    // than the 1 expected here.
    EXPECT_EQ(RunSniper({"--frames", "600", "--data", (DataFolder() / "data").string(), "--content",
                         content.string()},
                        {}),
              1);
  }
}

// The level the option names holds from the first line on, on the console and in the log file.
// The store starts with the game flow, as --store-settings or the data folder's file says.
TEST_F(SniperCommandTest, TheStoreBehavesAsItsSettingsFileSays) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  // `option` tells how the file is found: store.json is named by --store-settings, while
  // store_settings.json is picked up from the data folder by its name alone.
  struct Case {
    const char* file;
    bool option;
    const char* reason;
  };
  for (const Case& c : {Case{"store.json", true, "AppNotKnown"},
                        Case{"store_settings.json", false, "NoProductsAvailable"}}) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path settings = DataFolder() / c.file;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command starts.
    std::ofstream(settings) << R"({"initialize": {"outcome": "failure", "failure_reason": ")"
                            << c.reason << R"("}})";
    std::vector<std::string> options = {"--seconds", "4"};
    if (c.option) options.insert(options.end(), {"--store-settings", settings.string()});
    const pid_t child = Start(options, DataFolder() / "console");
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // A store that cannot start does not fail the run.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The two cases use different reasons, so a line from one cannot satisfy the other.
    EXPECT_NE(LogText().find(std::string("store: could not start (") + c.reason + ")"),
              std::string::npos)
        << LogText();
    std::filesystem::remove(settings);
  }
}

TEST_F(SniperCommandTest, LogLevelOptionHoldsForTheWholeRun) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  // At "error" the empty output also shows that an ordinary run logs no errors; "off" must be
  // silent in any case.
  for (const char* level : {"error", "off"}) {
    SCOPED_TRACE(level);
    const std::filesystem::path console = DataFolder() / (std::string(level) + ".console");
    const pid_t child = Start({"--log-level", level, "--frames", "30"}, console);
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(console), "");
    EXPECT_EQ(LogText(), "");
  }
}

// The headless player on a new save: the levels end one line each, a lost level is played again,
// a won one moves the saved game on; the log closes with the run's figures and its slowest
// frames, each placed in a level of the run.
TEST_F(SniperCommandTest, TheAutoplayedGameEndsLevelsAndTheSaveMovesOn) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  const std::filesystem::path console = DataFolder() / "console";
  const pid_t child = Start({"--autoplay", "--levels", "3", "--seed", "1"}, console);
  ASSERT_GE(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string output = Read(console);
  // Groups in order: level number, level name, world, mode, result, kills, headshots, shots, game
  // seconds, frames. "level 1 Level_1_1 world 1 Sniper Win kills 5 headshots 1 shots 6 game 12.34
  // s frames 740" matches.
  const std::regex shape(
      R"(level (\d+) (Level_\d+_\d+) world (\d+) (Sniper|Automatic|Explosive) )"
      R"((Win|LostKilled|LostEsacped|LostWrongKill) kills (\d+) headshots (\d+) shots (\d+) )"
      R"(game (\d+\.\d\d) s frames (\d+))");
  std::istringstream lines(output);
  std::string line;
  int expectedLevel = 1;
  int ended = 0;
  std::vector<std::string> names;
  while (std::getline(lines, line)) {
    // The console also has the log's lines.
    if (line.rfind("level ", 0) != 0) continue;
    SCOPED_TRACE(line);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, shape)) << output;
    EXPECT_EQ(std::stoi(m[1]), expectedLevel);
    EXPECT_EQ(m[3], "1");
    EXPECT_LE(std::stoi(m[6]), std::stoi(m[8])) << "every kill took a shot";
    EXPECT_GT(std::stod(m[9]), 0);
    // Only a win moves the expected number on: a loss followed by two wins must print levels 1, 1,
    // 2 and leave 3 expected in the save.
    if (m[5] == "Win") ++expectedLevel;
    ++ended;
    // Kept in order of play, a replayed level twice, to check the slow frames against below.
    names.push_back(m[2]);
  }
  EXPECT_EQ(ended, 3) << output;
  const std::string log = LogText();
  EXPECT_NE(log.find("autoplay: 3 levels ended"), std::string::npos) << log;
  const std::regex slow(R"(autoplay: slow frame (\d): \d+\.\d+ ms, frame \d+ )"
                        R"(\(frame \d+ of the run's level (\d), (\w+)\): [a-z ]+ \d)");
  int slowFrames = 0;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), slow); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    // The ranks must run 1, 2, 3 and so on in the order logged, as the counter goes up with each
    // match.
    EXPECT_EQ(std::stoi(m[1]), ++slowFrames);
    const int level = std::stoi(m[2]);
    // The run's levels count from one, so level 2 is names[1]; the range is checked before the
    // subtraction.
    ASSERT_TRUE(level >= 1 && level <= 3) << m[0];
    EXPECT_EQ(m[3], names[static_cast<size_t>(level - 1)]) << m[0];
  }
  EXPECT_EQ(slowFrames, 5) << log;
  EXPECT_NE(log.find("autoplay: longest physics: "), std::string::npos) << log;
  // The saved game holds the level the wins reached.
  const nlohmann::json prefs =
      nlohmann::json::parse(Read(DataFolder() / "prefs.json"), nullptr, false);
  // Parsing does not throw here: text that is not JSON gives a discarded value, which contains
  // nothing and fails this check.
  ASSERT_TRUE(prefs.contains("string") && prefs["string"].contains("save_game")) << prefs.dump();
  // The saved game is JSON text held in a string of the preferences, hence the second parse.
  const nlohmann::json save =
      nlohmann::json::parse(prefs["string"]["save_game"].get<std::string>(), nullptr, false);
  EXPECT_EQ(save.value("level", 0), expectedLevel) << save.dump();
}

}  // namespace
