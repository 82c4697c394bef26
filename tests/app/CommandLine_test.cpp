/*
 * Checks how command-line words become either a set of options or a refusal with an exit code and
 * a message. The tests go through the Parse helper, which supplies the program name and passes the
 * data-folder settings as arguments, so the results do not depend on the environment of the
 * machine. Filled options mean success; otherwise the exit code tells a request for help from an
 * error.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CommandLineResult Parse(std::vector<std::string> words, const char* xdg = nullptr,
                        const char* home = "/home/player") {
  // By convention the first argument is the program name, so the words of a test start at index 1.
  words.insert(words.begin(), "sniper");
  // The pointers refer to the strings in `words`, which must not change from here on. No null
  // closes the array, so the parser has to keep to the count.
  std::vector<const char*> argv;
  for (const std::string& w : words)
    argv.push_back(w.c_str());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), SNIPER_CONTENT_DIR, xdg,
                            home);
}

TEST(CommandLineTest, ReadsDecimalBoundedValues) {
  // "010" must give ten, where an octal reading would give 8. The seed is the largest 32-bit
  // unsigned value and the frame count is the upper limit itself, so both bounds are shown to be
  // included.
  const CommandLineResult r = Parse({"--fps", "010", "--seed", "4294967295", "--frames",
                                     "1000000000000", "--log-level", "warning"});
  // ASSERT rather than EXPECT, because the lines below dereference the options.
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->fps, 10);
  EXPECT_EQ(r.options->seed, 4294967295u);
  EXPECT_EQ(r.options->frames, 1000000000000);
  EXPECT_EQ(r.options->logLevel, eng::LogLevel::Warning);
  // With no xdg folder given, the data folder is derived from home.
  EXPECT_EQ(r.options->data, "/home/player/.local/share/sniper");
  EXPECT_FALSE(r.options->autoplay);
  EXPECT_FALSE(r.options->levels);
  // Read as octal, "030" would be 24.
  const CommandLineResult autoplay = Parse({"--autoplay", "--levels", "030"});
  ASSERT_TRUE(autoplay.options) << autoplay.message;
  EXPECT_TRUE(autoplay.options->autoplay);
  EXPECT_EQ(autoplay.options->levels, 30);
  const CommandLineResult seconds = Parse({"--seconds", "2.5"});
  ASSERT_TRUE(seconds.options) << seconds.message;
  // 2.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(seconds.options->seconds, 2.5);
}

TEST(CommandLineTest, RefusesWhatIsNotADecimalNumberInRange) {
  struct Case {
    std::vector<std::string> words;
    // A fragment to be found in the message, not the whole of it. For each numeric option one case
    // spells out the range and the others check only the option and the quoted word.
    const char* message;
  };
  // Several values sit just past a limit: 9223372036854775808 is one more than a signed 64-bit
  // integer holds and 4294967296 one more than 32 unsigned bits hold, so overflow has to be
  // refused instead of wrapping. Signs, leading spaces, hexadecimal and exponents are refused as
  // well. The two cases before the --levels ranges test combinations: --frames together with
  // --seconds, and --levels without --autoplay.
  const Case cases[] = {
      {{"--seconds", "nan"},
       "--seconds: \"nan\" is not a decimal number of seconds from 0 to 1000000000"},
      {{"--seconds", "inf"}, "--seconds: \"inf\""},
      {{"--seconds", "1e3"}, "--seconds: \"1e3\""},
      {{"--seconds", "-1"}, "--seconds: \"-1\""},
      {{"--seconds", "1000000001"}, "--seconds: \"1000000001\""},
      {{"--frames", "9223372036854775808"},
       "--frames: \"9223372036854775808\" is not a whole number from 0 to 1000000000000"},
      {{"--frames", "0x10"}, "--frames: \"0x10\""},
      {{"--frames", "-5"}, "--frames: \"-5\""},
      {{"--fps", "0"}, "--fps: \"0\" is not a whole number from 1 to 1000"},
      {{"--fps", "1001"}, "--fps: \"1001\""},
      {{"--fps", " 60"}, "--fps: \" 60\""},
      {{"--seed", ""}, "--seed: \"\" is not a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "--seed: \"4294967296\""},
      {{"--log-level", "loud"}, "--log-level: unknown level \"loud\""},
      {{"--data", ""}, "--data: the folder name is empty"},
      {{"--frames", "1", "--seconds", "1"}, "excludes"},
      {{"--levels", "3"}, "--autoplay"},
      {{"--autoplay", "--levels", "0"}, "--levels: \"0\" is not a whole number from 1 to 1000000"},
      {{"--autoplay", "--levels", "1000001"}, "--levels: \"1000001\""},
      {{"--autoplay", "--levels", "+3"}, "--levels: \"+3\""},
      {{"--colour"}, "--colour"},
  };
  for (const Case& c : cases) {
    // The cases share the same checks, so a failure needs the words to show which one it was.
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const CommandLineResult r = Parse(c.words);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // Short, plain messages: never a range of hundreds of digits.
    EXPECT_LT(r.message.size(), 200u) << r.message;
  }
}

TEST(CommandLineTest, TheDataFolderNeedsAPrivatePlace) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* data;  // null: refused
  };
  // An absolute xdg folder wins over home, and a relative one is passed over in favour of home.
  // With neither an absolute xdg nor an absolute home there is no default, and the parse is
  // refused.
  const Case cases[] = {
      {"/xdg", "/home/player", "/xdg/sniper"},
      {"relative", "/home/player", "/home/player/.local/share/sniper"},
      {nullptr, "", nullptr},
      {nullptr, nullptr, nullptr},
      {"", "relative", nullptr},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = Parse({}, c.xdg, c.home);
    if (c.data == nullptr) {
      EXPECT_FALSE(r.options);
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_NE(r.message.find("--data"), std::string::npos) << r.message;
      // An explicit folder makes up for the missing default, so the same surroundings are then
      // accepted.
      EXPECT_TRUE(Parse({"--data", "/here"}, c.xdg, c.home).options);
    } else {
      ASSERT_TRUE(r.options) << r.message;
      EXPECT_EQ(r.options->data, c.data);
    }
  }
}

// Help leaves the options empty just as an error does; only exit code 0 instead of 2 tells them
// apart.
TEST(CommandLineTest, HelpIsNoError) {
  const CommandLineResult r = Parse({"--help"});
  EXPECT_FALSE(r.options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--seconds"), std::string::npos);
}

TEST(CommandLineTest, SettingsFilesOfTheStandInsMustExist) {
  // Used only as a path that exists: the checks cover the paths being handed through unchanged,
  // not what the file holds.
  const std::string file = std::string(SNIPER_CONTENT_DIR) + "/Project.json";
  const CommandLineResult r = Parse({"--sdk-settings", file, "--store-settings", file});
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(r.options->sdkSettings, file);
  EXPECT_EQ(r.options->storeSettings, file);
  const CommandLineResult missing = Parse({"--store-settings", "/no/such/settings.json"});
  EXPECT_FALSE(missing.options);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.message.find("--store-settings"), std::string::npos) << missing.message;
}

}  // namespace
