/*
 * Tests reading, atomic writing and moving aside of files, then the background writer that takes
 * writes and reports on them later. Each test works in its own temporary folder, made before it
 * and removed with its content afterwards. Writes report failure as a non-empty string, so an
 * empty one means success. Background results are looked up by path, and the tests call Flush
 * before taking them or reading the files back.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BackgroundWriter.h"

namespace eng {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
    // holds the real folder name.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "files_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
};

TEST_F(FilesTest, ReadsRegularFilesOnlyAndWithinTheLimit) {
  std::ofstream(folder_ / "ok") << "text";
  std::filesystem::create_symlink(folder_ / "ok", folder_ / "link");
  // This device never runs out of bytes, so it has to be refused by its type rather than by
  // reading up to the end.
  std::filesystem::create_symlink("/dev/zero", folder_ / "device");
  // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here.
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0644), 0);
  std::ofstream(folder_ / "big") << std::string(11, 'x');
  using S = Files::Read::Status;
  struct Case {
    const char* name;
    S status;
    const char* error;
  };
  const Case cases[] = {
      {"ok", S::Ok, ""},
      {"link", S::Ok, ""},
      {"missing", S::Missing, ""},
      {"device", S::NotAFile, "a device, not a file"},
      {"fifo", S::NotAFile, "a FIFO, not a file"},
      {".", S::NotAFile, "a folder, not a file"},
      {"big", S::TooLarge, "11 bytes, more than 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Files::Read read = Files::ReadText(folder_ / c.name, 10);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.text, c.status == S::Ok ? "text" : "");
  }
  // A path that goes through a regular file counts as missing, not as another kind of error.
  EXPECT_EQ(Files::ReadText(folder_ / "ok" / "below").status, S::Missing);
}

TEST_F(FilesTest, WritesWholeThroughAFreshNameAndLeavesNothingBehind) {
  const std::filesystem::path file = folder_ / "new" / "state.json";
  EXPECT_EQ(Files::WriteAtomically(file, "one"), "");
  EXPECT_EQ(Files::WriteAtomically(file, "two"), "");
  EXPECT_EQ(Read(file), "two");
  // One entry in the folder means that neither write left its temporary file beside the result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
  std::ofstream(folder_ / "blocker") << "a file";
  // The parent is a regular file, so no folder can be made there and the write must return an
  // error.
  EXPECT_NE(Files::WriteAtomically(folder_ / "blocker" / "x", "text"), "");
}

// What writes killed before their rename left is swept by the next write of the same file; other
// files, folders and a link's target are left alone.
TEST_F(FilesTest, AWriteSweepsWhatKilledWritesOfItsFileLeft) {
  const std::filesystem::path file = folder_ / "prefs.json";
  std::ofstream(folder_ / "prefs.json.tmp.a1B2c3") << "torn";
  std::ofstream(folder_ / "prefs.json.tmp.Z9y8x7") << "torn";
  std::ofstream(folder_ / "target") << "kept";
  // The suffix has six characters like the torn files' ones, so the link itself is swept while its
  // target stays.
  std::filesystem::create_symlink(folder_ / "target", folder_ / "prefs.json.tmp.link00");
  std::filesystem::create_directory(folder_ / "prefs.json.tmp.folder");
  std::ofstream(folder_ / "other.json.tmp.a1B2c3") << "another file's";
  // Nine characters follow ".tmp." here instead of six, so the name does not match and the file
  // stays.
  std::ofstream(folder_ / "prefs.json.tmp.long-name") << "not a unique file";
  EXPECT_EQ(Files::WriteAtomically(file, "new"), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.json.tmp.a1B2c3", "prefs.json",
                                             "prefs.json.tmp.folder", "prefs.json.tmp.long-name",
                                             "target"}));
  EXPECT_EQ(Read(folder_ / "target"), "kept");
  EXPECT_EQ(Read(file), "new");
}

TEST_F(FilesTest, MovingAsideNeverReplacesAnEarlierCopy) {
  std::string error;
  // The source is written anew each round because the move takes it away. The first copy gets the
  // bare suffix and later ones count from .2.
  for (const char* text : {"first", "second", "third"}) {
    std::ofstream(folder_ / "prefs.json") << text;
    EXPECT_FALSE(Files::MoveAside(folder_ / "prefs.json", ".damaged", error).empty());
  }
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged"), "first");
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged.2"), "second");
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged.3"), "third");
  // The third move left no source, so the returned path is empty and the reason is in error.
  EXPECT_TRUE(Files::MoveAside(folder_ / "prefs.json", ".damaged", error).empty());
  EXPECT_EQ(error, "No such file or directory");
}

TEST_F(FilesTest, InTheBackgroundEachFileEndsWithItsNewestContent) {
  BackgroundWriter writer;
  for (int i = 0; i < 50; ++i) {
    writer.Write(folder_ / "a", "a" + std::to_string(i));
    if (i % 2 == 0) writer.Write(folder_ / "sub" / "b", "b" + std::to_string(i));
  }
  writer.Flush();
  EXPECT_EQ(Read(folder_ / "a"), "a49");
  // Only even values of i write this file, so the last one is 48.
  EXPECT_EQ(Read(folder_ / "sub" / "b"), "b48");
  EXPECT_EQ(writer.TakeResult(folder_ / "a"), std::optional<std::string>(""));
  // Taking a result also removes it, so a second take looks the same as a path that was never
  // written.
  EXPECT_EQ(writer.TakeResult(folder_ / "a"), std::nullopt);
  EXPECT_EQ(writer.TakeResult(folder_ / "never"), std::nullopt);
}

TEST_F(FilesTest, InTheBackgroundAFailedWriteIsReportedAndLaterWritesGoOn) {
  std::ofstream(folder_ / "blocker") << "a file where a folder should be";
  BackgroundWriter writer;
  writer.Write(folder_ / "blocker" / "x", "lost");
  writer.Write(folder_ / "fine", "kept");
  writer.Flush();
  const std::optional<std::string> failed = writer.TakeResult(folder_ / "blocker" / "x");
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->empty());
  EXPECT_EQ(writer.TakeResult(folder_ / "fine"), std::optional<std::string>(""));
  EXPECT_EQ(Read(folder_ / "fine"), "kept");
}

TEST_F(FilesTest, InTheBackgroundStoppingLandsEveryWriteAskedFor) {
  {
    // Leaving this block destroys the writer without a Flush, so its destructor has to finish all
    // ten writes before the files are read below.
    BackgroundWriter writer;
    for (int i = 0; i < 10; ++i)
      writer.Write(folder_ / ("f" + std::to_string(i)), std::to_string(i));
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Read(folder_ / ("f" + std::to_string(i))), std::to_string(i));
}

}  // namespace
}  // namespace eng
