#include "engine/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "files_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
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
  std::filesystem::create_symlink("/dev/zero", folder_ / "device");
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
  EXPECT_EQ(Files::ReadText(folder_ / "ok" / "below").status, S::Missing);
}

TEST_F(FilesTest, WritesWholeThroughAFreshNameAndLeavesNothingBehind) {
  const std::filesystem::path file = folder_ / "new" / "state.json";
  EXPECT_EQ(Files::WriteAtomically(file, "one"), "");
  EXPECT_EQ(Files::WriteAtomically(file, "two"), "");
  EXPECT_EQ(Read(file), "two");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
  std::ofstream(folder_ / "blocker") << "a file";
  EXPECT_NE(Files::WriteAtomically(folder_ / "blocker" / "x", "text"), "");
}

TEST_F(FilesTest, MovingAsideNeverReplacesAnEarlierCopy) {
  std::string error;
  for (const char* text : {"first", "second", "third"}) {
    std::ofstream(folder_ / "prefs.json") << text;
    EXPECT_FALSE(Files::MoveAside(folder_ / "prefs.json", ".damaged", error).empty());
  }
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged"), "first");
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged.2"), "second");
  EXPECT_EQ(Read(folder_ / "prefs.json.damaged.3"), "third");
  EXPECT_TRUE(Files::MoveAside(folder_ / "prefs.json", ".damaged", error).empty());
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace eng
