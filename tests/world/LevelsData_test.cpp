/*
 * Checks how level names are sorted into worlds and how the lists are turned into text. The tests
 * go from parsing a single name, through grouping names in a map, to the catalogue's build step
 * and a level list written in the remote form. Names without a world number and unreadable remote
 * text must be reported as failures.
 */
#include "world/LevelsData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameFixture.h"
#include "engine/Resources.h"
#include "services/Device.h"
#include "world/LevelList.h"

namespace {

using eng::LogLevel;

class LevelsDataTest : public test::GameFixture {};

TEST_F(LevelsDataTest, TheWorldNumberOfALevelName) {
  struct Case {
    const char* id;
    std::optional<int> world;
  };
  // The world is the whole part after the first underscore and must be a number: "2a", "x" and an
  // empty part give nothing. The word in front does not matter, as "Boss_3_1" gives 3.
  const Case cases[] = {
      {"Level_2_105", 2},          {"Boss_3_1", 3},         {"Level_12", 12},
      {"Level_x_1", std::nullopt}, {"Level", std::nullopt}, {"Level__1", std::nullopt},
      {"Level_2a_1", std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelsData::WorldOf(c.id), c.world) << c.id;

  LevelsData::WorldMap map;
  EXPECT_TRUE(LevelsData::AddToMap(map, "Level_2_105"));
  EXPECT_TRUE(LevelsData::AddToMap(map, "Level_2_2"));
  EXPECT_TRUE(LevelsData::AddToMap(map, "Level_1_1"));
  EXPECT_FALSE(LevelsData::AddToMap(map, "Level_x_1"));
  EXPECT_TRUE(log.Contains("names no world", LogLevel::Error));
  ASSERT_EQ(map.Count(), 2u);
  // Names keep the order in which they were added, so 105 stays before 2; the refused name leaves
  // no entry behind.
  EXPECT_EQ(map[2].list, (std::vector<std::string>{"Level_2_105", "Level_2_2"}));
  EXPECT_EQ(map[1].list, std::vector<std::string>{"Level_1_1"});
}

TEST_F(LevelsDataTest, TheBuildEmptiesTheCatalogueAndReadsTheGeneralLists) {
  StartGame();
  LevelsData* catalogue = The::Resources->levels.Get();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_FALSE(catalogue->range_map.Empty());
  EXPECT_TRUE(catalogue->OnBuild());
  EXPECT_TRUE(catalogue->range_map.Empty());
  EXPECT_TRUE(catalogue->all_levels.empty());
  // The general lists are read by the successful build above, so this check has to come before the
  // remote text is replaced.
  EXPECT_TRUE(
      LevelsData::ContainedInGeneral(*WorldInfo::general, WorldInfo::Type::Port, "Level_3_100"));
  EXPECT_FALSE(
      LevelsData::ContainedInGeneral(*WorldInfo::general, WorldInfo::Type::Port, "Level_1_1"));
  UseRemote({{"levels_general", "not json"}});
  EXPECT_FALSE(catalogue->OnBuild());
  LevelsData::StucturePrint();
  EXPECT_NE(eng::Device::ClipboardText().find("\"worlds\""), std::string::npos);
}

// The level-list text of the shipped levels, in the remote lists' form.
TEST_F(LevelsDataTest, ALevelListBecomesTheRemoteText) {
  WriteContent("Tools/Levels", R"({"type": "LevelList", "levels": [
      "Levels/World_1/Level_1_1", "Levels/World_1/Level_1_2"]})");
  const LevelList* list = eng::Resources::Load<LevelList>("Tools/Levels");
  ASSERT_NE(list, nullptr);
  const std::optional<std::string> text = list->ToJson();
  ASSERT_TRUE(text.has_value());
  // The folders are dropped from each path, and the world number becomes the key: both levels land
  // under 1.
  EXPECT_EQ(*text, R"({"m_keys":[1],"m_values":[{"list":["Level_1_1","Level_1_2"]}]})");
  EXPECT_EQ(eng::Device::ClipboardText(), *text);
  EXPECT_TRUE(log.Contains("1 2", LogLevel::Info));
  // The text reads back as the remote lists do.
  WorldInfo::Levels read;
  EXPECT_TRUE(eng::FromJsonText(read, *text));

  // One level without a world number makes the whole list fail, even though its folder is called
  // World_1.
  WriteContent("Levels/World_1/Broken", R"({"name": "Level_x"})");
  WriteContent("Tools/Bad", R"({"type": "LevelList", "levels": ["Levels/World_1/Broken"]})");
  EXPECT_FALSE(eng::Resources::Load<LevelList>("Tools/Bad")->ToJson().has_value());
}

}  // namespace
