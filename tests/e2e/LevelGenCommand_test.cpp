/*
 * Runs the built level_gen tool on the shipped content with a scratch output folder, then compares
 * the two Levels trees. Names are compared first, as sets of paths below each root, after the
 * hand-made levels are taken out of the shipped set. Files present on both sides are then compared
 * byte by byte. Without the built tool the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The level generator run as a designer runs it: what it writes now is what content/ ships.
class LevelGenCommandTest : public test::EngineTest {
 protected:
  static fs::path Binary() { return fs::path(SNIPER_BINARY_DIR) / "tools" / "level_gen"; }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The level files under `root`, as paths below it.
  static std::set<std::string> Levels(const fs::path& root) {
    // Paths are relative to the root, so trees in different folders compare equal, and the set
    // hides the unspecified order of directory iteration.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Levels")) {
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
  }
};

TEST_F(LevelGenCommandTest, RegeneratedLevelsMatchTheShippedOnes) {
  if (!fs::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  const fs::path out = DataFolder() / "generated";
  const std::string command = Binary().string() + " --content " + ShippedContent().string() +
                              " --out " + out.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::set<std::string> generated = Levels(out);
  std::set<std::string> shipped = Levels(ShippedContent());
  // The first two levels are made by hand.
  for (const char* handMade : {"Levels/World_1/Level_1_1.json", "Levels/World_1/Level_1_2.json"})
    EXPECT_EQ(shipped.erase(handMade), 1u) << handMade;
  EXPECT_EQ(generated, shipped);
  for (const std::string& file : generated) {
    // A file the shipped tree lacks has already failed the set comparison above.
    if (shipped.count(file) == 0) continue;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files.
    EXPECT_TRUE(Read(out / file) == Read(ShippedContent() / file))
        << file << " differs from what the generator writes: run build/release/tools/level_gen";
  }
}

}  // namespace
