/*
 * Checks the key-value preferences kept in prefs.json: what survives a reopen, when the file is
 * written, and what happens when it is damaged, unreadable or cannot be saved. Each test gets a
 * fresh temporary folder, opens Prefs on it, and then looks at both the values in memory and the
 * files on disk. Prefs is one shared store, so Open and Close bracket each use, and Close writes
 * changes not saved yet. Damaged files are put in place before Open, which keeps the entries it
 * can read, sets the original text aside in a .damaged file and logs one error.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegistry::ResetAll();
    // mkdtemp replaces the X characters inside this string, so it must be a writable copy, and it
    // holds the real path only after the call.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The reset comes before the folder is removed because several tests end with Prefs still open
    // on it.
    ResetRegistry::ResetAll();
    std::filesystem::remove_all(folder_);
  }

  // Forces values through the disk: after this, reads reflect what Close wrote and Open parsed,
  // not what the setters left in memory.
  void Reopen() {
    Prefs::Close();
    Prefs::Open(folder_);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so names are sorted to allow comparison with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file that is absent or cannot be opened gives an empty string, not a failure.
  std::string Read(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const char* name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  // An empty data folder, for the next case of a table.
  void Empty() const {
    // Removes everything, including .damaged copies, so the file lists of one case do not carry
    // over into the next.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(PrefsTest, RoundTripsEveryTypeThroughTheFile) {
  std::string big;
  // More than 300 KB of text with quotes, backslashes, a newline, a tab, a control character and a
  // two-byte UTF-8 letter, so that escaping and size are tested together.
  while (big.size() < 300 * 1024)
    big += "{\"line\": \"caf\xC3\xA9 \\\\ \t\x01\"}\n";
  // The smallest positive float, which would read back as zero or as a neighbour if the text lost
  // its exponent or precision.
  const float tiny = std::numeric_limits<float>::denorm_min();

  Prefs::Open(folder_);
  Prefs::SetInt("coins", -42);
  Prefs::SetInt("max", INT_MAX);
  Prefs::SetFloat("volume", 0.1f);
  Prefs::SetFloat("largest", -FLT_MAX);
  Prefs::SetFloat("tiny", tiny);
  Prefs::SetString("save_game", big);
  Prefs::SetString("empty", "");
  // There is no Save before this, so the values reach the file only through Close.
  Reopen();

  EXPECT_EQ(Prefs::GetInt("coins"), -42);
  EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("largest"), -FLT_MAX);
  EXPECT_EQ(Prefs::GetFloat("tiny"), tiny);
  EXPECT_EQ(Prefs::GetString("save_game"), big);
  EXPECT_TRUE(Prefs::HasKey("empty"));
  // Passing a default of "x" shows that a stored empty string is not taken for a missing key.
  EXPECT_EQ(Prefs::GetString("empty", "x"), "");
  EXPECT_FALSE(Prefs::IsDirty());

  // The file is for people and tools too: three sections, floats in their shortest form.
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
  const std::string text = Read("prefs.json");
  // Written out as a double, 0.1f would read 0.10000000149011612; the file must hold the shortest
  // text that gives the same float back.
  EXPECT_NE(text.find("\"volume\": 0.1\n"), std::string::npos) << text.substr(0, 200);
  const auto root = nlohmann::json::parse(text);
  EXPECT_EQ(root.at("int").at("coins"), -42);
  EXPECT_EQ(root.at("float").size(), 3u);
  EXPECT_EQ(root.at("string").at("empty"), "");
}

TEST_F(PrefsTest, WritesOnlyWhenSomethingChanged) {
  Prefs::Open(folder_);
  // With nothing to write, Save counts as a success and does not even create the file.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(Files().empty());

  Prefs::SetInt("level", 3);
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});

  // Storing the value already held, or deleting a key that is not there, is no change and must not
  // cause a write.
  Prefs::SetInt("level", 3);
  Prefs::DeleteKey("missing");
  EXPECT_FALSE(Prefs::IsDirty());
  // The number is equal but the type is not: the key turns from an int into a float, which is a
  // change.
  Prefs::SetFloat("level", 3.0f);
  EXPECT_TRUE(Prefs::IsDirty());
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndOtherTypesReadTheDefault) {
  Prefs::Open(folder_);
  Prefs::SetInt("k", 1);
  // Setting another type moves the key, so the int entry must be gone both in memory and in the
  // file's "int" section.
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
  // The first check after DeleteKey saw memory only; this one shows that the deletion reached the
  // file.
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
    // The three maps list what must be readable after Open. The same int and string entries are
    // also looked up in the rewritten file.
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::vector<std::string> skipped;  // each named in a warning, and absent unless kept above
    std::vector<std::string> lost;     // cut short or past the damage: absent
  };
  // The limits decide several rows. An entry counts once its end is certain: in "gems": 12 at the
  // cut more digits could have followed, so it is lost, while 5 before a comma is kept. As an int,
  // 9999999999 is out of range, and 1e39 is beyond the largest float, about 3.4e38; a whole 2 is
  // still a valid float. When two sections hold the same key, the int read first wins and the
  // other is skipped with a warning.
  const Case cases[] = {
      {"truncated", R"({"int": {"coins": 5})", {{"coins", 5}}, {}, {}, {}, {}},
      {"cut inside a value",
       R"({"int": {"coins": 5}, "string": {"save": "ok", "name": "Jo)",
       {{"coins", 5}},
       {},
       {{"save", "ok"}},
       {},
       {"name"}},
      {"nested values before the cut",
       R"({"int": {"list": [1, 2], "deep": {"x": 1}, "coins": 5}, "string": {"name": "Jo)",
       {{"coins", 5}},
       {},
       {},
       {},
       {"list", "deep", "x", "name"}},
      {"cut after a number",
       R"({"int": {"coins": 5, "gems": 12)",
       {{"coins", 5}},
       {},
       {},
       {},
       {"gems"}},
      {"garbage in the middle",
       R"({"int": {"coins": 5, "gems": 7 x "keys": 3}})",
       {{"coins", 5}},
       {},
       {},
       {},
       {"gems", "keys"}},
      {"empty file", "", {}, {}, {}, {}, {}},
      {"not an object", "[1, 2]", {}, {}, {}, {}, {}},
      {"wrong-typed entries",
       R"({"int": {"coins": 5, "name": "x", "half": 1.5, "huge": 9999999999},
           "float": {"volume": 0.5, "whole": 2, "word": "x", "far": 1e39},
           "string": {"save": "{}", "number": 3}})",
       {{"coins", 5}},
       {{"volume", 0.5f}, {"whole", 2.0f}},
       {{"save", "{}"}},
       {"name", "half", "huge", "word", "far", "number"},
       {}},
      {"sections not objects",
       R"({"int": [1], "float": "x", "string": {"save": "ok"}})",
       {},
       {},
       {{"save", "ok"}},
       {"int", "float"},
       {}},
      {"key in two sections",
       R"({"int": {"k": 1}, "string": {"k": "s"}})",
       {{"k", 1}},
       {},
       {},
       {"k"},
       {}},
      {"invalid UTF-8 before the save",
       "{\"string\": {\"name\": \"Jo\xff\", \"save_game\": \"{}\"}, \"int\": {\"coins\": 5}}",
       {{"coins", 5}},
       {},
       {{"save_game", "{}"}},
       {"name"},
       {}},
      {"a number beyond a double before the save",
       R"({"float": {"far": 1e400, "volume": 0.5}, "string": {"save_game": "{}"}})",
       {},
       {{"volume", 0.5f}},
       {{"save_game", "{}"}},
       {"far"},
       {}},
      {"a bad entry in the middle",
       R"({"int": {"coins": 5, "gems": 0x10, "keys": 3}, "string": {"save_game": "{}"}})",
       {{"coins", 5}, {"keys", 3}},
       {},
       {{"save_game", "{}"}},
       {"gems"},
       {}},
      {"unknown section",
       R"({"int": {"coins": 5}, "bool": {"music": true}})",
       {{"coins", 5}},
       {},
       {},
       {"bool"},
       {"music"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty();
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
      // The key is searched for with its quotes, so a longer key containing it does not match.
      EXPECT_TRUE(capture.Contains("\"" + key + "\"", LogLevel::Warning)) << key;
      // A key can be both skipped and kept: "k" is warned about in one section and still holds its
      // value from the other.
      const bool kept = c.ints.contains(key) || c.floats.contains(key) || c.strings.contains(key);
      if (!kept) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
      }
    }
    // One error for each damaged file, however many of its entries were skipped.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    // What was kept is on disk at once, not only in memory.
    EXPECT_FALSE(Prefs::IsDirty());
    // Read while Prefs is still open and before any Save, so the repaired file must have been
    // written by Open itself.
    const auto written = nlohmann::json::parse(Read("prefs.json"));
    for (const auto& [key, value] : c.ints)
      EXPECT_EQ(written.at("int").at(key), value) << key;
    for (const auto& [key, value] : c.strings)
      EXPECT_EQ(written.at("string").at(key), value) << key;

    // The next save must not destroy what the player had.
    Prefs::SetInt("fresh", 1);
    // Close has to write "fresh" without a Save, and must do so without touching the copy set
    // aside.
    Prefs::Close();
    EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.damaged"}));
    // The copy holds the original bytes, including the parts that could not be parsed.
    EXPECT_EQ(Read("prefs.json.damaged"), c.content);
    Prefs::Open(folder_);
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    Prefs::Close();
  }
}

TEST_F(PrefsTest, FailedSaveStaysDirtyAndLogsOnce) {
  // A regular file stands where a parent folder is needed, so the data folder cannot be created,
  // not even by root.
  Write("blocker", "a file where the data folder should be");
  LogCapture capture;
  Prefs::Open(folder_ / "blocker" / "data");
  Prefs::SetInt("coins", 1);
  // JSON has no way to write NaN, so the value is refused with an error when set and the key stays
  // absent.
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(Prefs::HasKey("nan"));
  EXPECT_TRUE(capture.Contains("\"nan\"", LogLevel::Error));
  // Drops the NaN error, so the count below covers failed saves alone.
  capture.Clear();

  EXPECT_FALSE(Prefs::Save());
  // The second failure still returns false but adds no log line, which keeps a save repeated every
  // frame from flooding the log.
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("prefs.json", LogLevel::Error));
}

TEST_F(PrefsTest, BackgroundSavesLandInOrderBeforeAnyOtherSave) {
  Prefs::Open(folder_);
  for (int level = 1; level <= 20; ++level) {
    Prefs::SetInt("level", level);
    Prefs::SaveInBackground();
    // The flag clears when the content is handed over, not when it has reached the disk.
    EXPECT_FALSE(Prefs::IsDirty());
  }
  // A purchase's save must find the newest content on disk, never an older write landing late.
  Prefs::SetInt("coins", 5);
  // Save must leave the newest state on disk even with up to twenty background writes before it:
  // level 20 together with the new coins.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")).at("int"),
            (nlohmann::json{{"coins", 5}, {"level", 20}}));

  Prefs::SetInt("level", 21);
  Prefs::SaveInBackground();
  // Closing right after the hand-over must still let the background write land.
  Prefs::Close();
  EXPECT_EQ(nlohmann::json::parse(Read("prefs.json")).at("int").at("level"), 21);
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsTest, AFailedBackgroundSaveIsLoggedOnceAndTriedAgain) {
  Write("blocker", "a file where the data folder should be");
  LogCapture capture;
  Prefs::Open(folder_ / "blocker" / "data");
  Prefs::SetInt("coins", 1);
  Prefs::SaveInBackground();
  // Clean for now, because the failure of the background write has not been taken in yet.
  EXPECT_FALSE(Prefs::IsDirty());
  // Each frame's save takes in how the last one went.
  for (int frame = 0; frame < 3; ++frame) {
    // Nothing was set since the hand-over, yet Save returns false: the failed background write
    // must bring the unsaved change back.
    EXPECT_FALSE(Prefs::Save());
    Prefs::SaveInBackground();
  }
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Prefs::IsDirty());
  // Eight save calls were made, one before the loop, six in it and one after, and they share a
  // single error line.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("prefs.json", LogLevel::Error));

  // Once the folder can be made, the next background save lands and clears the failure.
  std::filesystem::remove(folder_ / "blocker");
  // With the blocker gone, the save also has to create the missing folders before it writes the
  // file.
  Prefs::SaveInBackground();
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(nlohmann::json::parse(Read("blocker/data/prefs.json")).at("int").at("coins"), 1);
}

TEST_F(PrefsTest, EachDamageKeepsItsOwnCopy) {
  // Each text lacks only its last brace, so its coins value can be recovered and the file still
  // counts as damaged.
  const std::string damage[] = {R"({"int": {"coins": 1})", R"({"int": {"coins": 2})",
                                R"({"int": {"coins": 3})"};
  for (const std::string& text : damage) {
    // Replaces the repaired file from the round before with new damage, so each Open has a
    // different text to set aside.
    Write("prefs.json", text);
    Prefs::Open(folder_);
    Prefs::Close();
  }
  // The first copy has no number and later ones count from 2, so an earlier copy is not
  // overwritten.
  EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.damaged",
                                               "prefs.json.damaged.2", "prefs.json.damaged.3"}));
  EXPECT_EQ(Read("prefs.json.damaged"), damage[0]);
  EXPECT_EQ(Read("prefs.json.damaged.3"), damage[2]);
  Prefs::Open(folder_);
  // The value comes from the latest damage, as repaired by the last Open in the loop.
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
}

TEST_F(PrefsTest, HostileTextsGiveTheirFallbackInBoundedTime) {
  // A parser that calls itself for each level could run out of stack at 100,000 levels.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string manyKeys = R"({"int": {)";
  // With 200,000 distinct keys, any work that scans all earlier keys for each new one would become
  // very slow.
  for (int i = 0; i < 200000; ++i)
    manyKeys += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + std::to_string(i);
  manyKeys += "}}";
  struct Case {
    const char* name;
    std::string content;
    // Tells whether Open should log its single error; the many-keys text is valid, only large.
    bool damaged;
  };
  const Case cases[] = {
      {"deep nesting in a section", R"({"string": {"save_game": "{}", "deep": )" + deep + "}}",
       true},
      {"deep nesting at the top", deep, true},
      {"many keys", manyKeys, false},
      {"more than the size limit", std::string(Files::kMaxReadBytes + 1, ' '), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty();
    Write("prefs.json", c.content);
    LogCapture capture;
    Prefs::Open(folder_);
    EXPECT_EQ(capture.Count(LogLevel::Error), c.damaged ? 1u : 0u);
    // The number of warnings is bounded, whatever the size or damage of the text.
    EXPECT_LE(capture.Count(LogLevel::Warning), 11u);
    if (c.name == std::string("many keys")) {
      // The last key shows that the whole text was read, and the save that follows writes the
      // large set out again.
      EXPECT_EQ(Prefs::GetInt("k199999"), 199999);
      Prefs::SetInt("k0", -1);
      EXPECT_TRUE(Prefs::Save());
    }
    if (c.name == std::string("deep nesting in a section")) {
      // Only the deep entry is given up; the one before it in the same section is kept.
      EXPECT_EQ(Prefs::GetString("save_game"), "{}");
    }
    Prefs::Close();
  }
}

// A path that is not a regular file, or that cannot be read, is named and left alone: nothing is
// moved aside, and no save replaces it.
TEST_F(PrefsTest, WhatCannotBeReadIsLeftAlone) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*make)(const std::filesystem::path& file);
  };
  // Reading these as ordinary files would go wrong in different ways: opening a FIFO for reading
  // can block until a writer comes, /dev/zero has no end, and a folder has no text to read.
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
      {"a link to a device",
       [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Empty();
    c.make(folder_ / "prefs.json");
    LogCapture capture;
    Prefs::Open(folder_);
    EXPECT_TRUE(capture.Contains("prefs.json", LogLevel::Error));
    Prefs::SetInt("coins", 1);
    // The save is refused even though a value has changed, because writing would replace something
    // that Prefs could not read.
    EXPECT_FALSE(Prefs::Save());
    Prefs::Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
    // The name alone would also match a newly written file, so this checks that the original
    // object is still there.
    EXPECT_FALSE(std::filesystem::is_regular_file(folder_ / "prefs.json"));
  }
}

// Mode 000 only stops an ordinary user; as root the checks run in a child that gave up root.
TEST_F(PrefsTest, WithoutReadPermissionTheErrorNamesTheFileAndTheSaveIsKept) {
  // The content is valid JSON, so an error can come only from the permissions and not from damage.
  const std::string intact = R"({"string": {"save_game": "{\"level\": 9}"}})";
  Write("prefs.json", intact);
  const std::filesystem::path file = folder_ / "prefs.json";
  using P = std::filesystem::perms;
  struct Case {
    const char* name;
    P fileMode;
    P folderMode;
  };
  // In the first case the file itself cannot be opened; in the second its own mode is fine, but
  // the folder does not let the path be looked up.
  const Case cases[] = {{"an unreadable file", P::none, P::all},
                        {"an unreadable folder", P::owner_all, P::none}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::permissions(file, c.fileMode);
    // The folder is locked last and unlocked first, because an ordinary user cannot reach the file
    // while the folder has mode 000.
    std::filesystem::permissions(folder_, c.folderMode);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group is given up before the user, since a process that is no longer root may not
      // change its group. Status 3 marks a failure to drop root, apart from 1 for a failed check.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      LogCapture capture;
      Prefs::Open(folder_);
      const bool named = capture.Contains(file.string(), LogLevel::Error) &&
                         capture.Contains("Permission denied", LogLevel::Error);
      Prefs::SetInt("coins", 1);
      const bool refused = !Prefs::Save();
      // The child reports through its exit status, as its memory is separate from the parent's.
      // _exit ends it without running the exit handlers or flushing the buffers copied from the
      // test program.
      _exit(named && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Access is restored before the child's status is judged, so that a failed check does not
    // leave a folder that TearDown cannot empty.
    std::filesystem::permissions(folder_, P::owner_all);
    std::filesystem::permissions(file, P::owner_all);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(Read("prefs.json"), intact);
  }
}

TEST_F(PrefsTest, ALinkPlantedWhereTheSaveIsWrittenIsNeverFollowed) {
  const std::filesystem::path victim = folder_ / "victim";
  Write("victim", "untouched");
  // If a save opened this name for writing and followed the link, its text would end up in the
  // victim file.
  std::filesystem::create_symlink(victim, folder_ / "prefs.json.tmp");
  Prefs::Open(folder_);
  Prefs::SetInt("coins", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Read("victim"), "untouched");
  // The save succeeds without using the occupied name: the new prefs.json appears beside it and
  // the entry stays where it was.
  EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.tmp", "victim"}));
}

}  // namespace
}  // namespace eng
