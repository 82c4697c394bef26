#include "meta/SkinConfig.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"

namespace {

class SkinConfigTest : public test::GameFixture {};

TEST_F(SkinConfigTest, ANegativeSkinOfTheRemoteListIsLeftOut) {
  UseRemote({{"skins_config", R"({"normal": [{"gun": 1001, "skins": [-1, 2, -7]}],
                                  "epic": [{"gun": 1002, "skins": [-3]}]})"}});
  const SkinConfig config = Var::GetSkinConfig();
  ASSERT_EQ(config.normal.size(), 1u);
  EXPECT_EQ(config.normal[0].skins, std::vector<int32_t>{2});
  ASSERT_EQ(config.epic.size(), 1u);
  EXPECT_TRUE(config.epic[0].skins.empty());
  EXPECT_TRUE(config.HasData(Gun::Type::M4A1, true));
  for (const char* line : {"the skin -1 of AWP", "the skin -7 of AWP", "the skin -3 of M4A1"})
    EXPECT_TRUE(log.Contains(line, eng::LogLevel::Warning)) << line;
}

}  // namespace
