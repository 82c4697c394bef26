/*
 * Checks a writer that takes file contents by path and puts them on disk in the background. The
 * tests queue writes, wait with Flush or by destroying the writer, then read the files back. A
 * result taken for a path is an empty string for success, a message for failure, and no value when
 * there is none to take.
 */
#include "engine/BackgroundWriter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace eng {
namespace {

class BackgroundWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "writer_XXXXXX").string();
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

TEST_F(BackgroundWriterTest, EachFileEndsWithItsNewestContent) {
  BackgroundWriter writer;
  for (int i = 0; i < 50; ++i) {
    writer.Write(folder_ / "a", "a" + std::to_string(i));
    // Only even i reach b, so its last content is b48. The writer has to create the folder sub
    // itself.
    if (i % 2 == 0) writer.Write(folder_ / "sub" / "b", "b" + std::to_string(i));
  }
  writer.Flush();
  EXPECT_EQ(Read(folder_ / "a"), "a49");
  EXPECT_EQ(Read(folder_ / "sub" / "b"), "b48");
  EXPECT_EQ(writer.TakeResult(folder_ / "a"), std::optional<std::string>(""));
  // A result can be taken once.
  EXPECT_EQ(writer.TakeResult(folder_ / "a"), std::nullopt);
  EXPECT_EQ(writer.TakeResult(folder_ / "never"), std::nullopt);
}

TEST_F(BackgroundWriterTest, AFailedWriteIsReportedAndLaterWritesGoOn) {
  std::ofstream(folder_ / "blocker") << "a file where a folder should be";
  BackgroundWriter writer;
  // This must fail, as blocker is a regular file and cannot hold x.
  writer.Write(folder_ / "blocker" / "x", "lost");
  writer.Write(folder_ / "fine", "kept");
  writer.Flush();
  const std::optional<std::string> failed = writer.TakeResult(folder_ / "blocker" / "x");
  ASSERT_TRUE(failed.has_value());
  EXPECT_FALSE(failed->empty());
  EXPECT_EQ(writer.TakeResult(folder_ / "fine"), std::optional<std::string>(""));
  EXPECT_EQ(Read(folder_ / "fine"), "kept");
}

TEST_F(BackgroundWriterTest, StoppingLandsEveryWriteAskedFor) {
  {
    // The scope destroys the writer before the files are read; no Flush is called.
    BackgroundWriter writer;
    for (int i = 0; i < 10; ++i)
      writer.Write(folder_ / ("f" + std::to_string(i)), std::to_string(i));
  }
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Read(folder_ / ("f" + std::to_string(i))), std::to_string(i));
}

}  // namespace
}  // namespace eng
