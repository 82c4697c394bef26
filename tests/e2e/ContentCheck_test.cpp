#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ContentLoader.h"
#include "engine/ProjectSettings.h"
#include "support/EngineTest.h"

namespace {

// Every file of the shipped content is read strictly: templates and scenes are built and linked,
// data assets read. An unknown type or field, a wrong value or a broken reference fails here with
// the file and the path.
class ContentCheckTest : public test::EngineTest {};

TEST_F(ContentCheckTest, EveryShippedFileReadsWithoutProblems) {
  Restart(ShippedContent());
  const std::filesystem::path root = ShippedContent();
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::string rel =
        std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    paths.push_back(rel);
  }
  ASSERT_FALSE(paths.empty());
  for (const std::string& p : paths) {
    for (const std::string& problem : eng::ContentLoader::Check(p))
      ADD_FAILURE() << problem;
  }
  for (const std::string& scene : eng::ProjectSettings::BuildList()) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), scene), paths.end())
        << "missing scene " << scene;
  }
}

}  // namespace
