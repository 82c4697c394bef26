/*
 * Pins down how level structures and level lists are read from remote texts or built-in data, and
 * how a saved world and slot turn into a level type. The structure is parsed on first use and then
 * kept, so a test has to install its texts with UseRemote before it calls GetStructure. The lists
 * live in static optionals that Initialize fills while they are unset. Several tests clear the log
 * after the setup, so that the error counts cover only the reads they make.
 */
#include "world/WorldInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "engine/Serializer.h"
#include "services/Device.h"

namespace {

using eng::LogLevel;
using L = Level::Type;

// Builds an expected world: every slot is Normal except those in `special`, whose positions count
// from 1. {15, Boss} therefore lands at index 14, and a position must lie between 1 and `count` to
// stay inside the vector.
std::vector<L> Slots(int count, std::vector<std::pair<int, L>> special) {
  std::vector<L> slots(static_cast<size_t>(count), L::Normal);
  for (const auto& [position, type] : special)
    slots[static_cast<size_t>(position - 1)] = type;
  return slots;
}

class WorldInfoTest : public test::GameFixture {};

TEST_F(WorldInfoTest, TheBuiltInRemoteStructureHasThreeWorldsOfFifteen) {
  const WorldInfo::Structure& s = WorldInfo::GetStructure();
  ASSERT_EQ(s.worlds.size(), 3u);
  EXPECT_EQ(s.worlds[0].structure, Slots(15, {{15, L::Boss}}));
  EXPECT_EQ(s.worlds[1].structure, Slots(15, {{8, L::Automatic}, {15, L::Boss}}));
  EXPECT_EQ(s.worlds[2].structure,
            Slots(15, {{5, L::Automatic}, {10, L::Automatic}, {15, L::Boss}}));
  // The same address on a second call shows that the parsed structure is kept rather than built
  // again.
  EXPECT_EQ(&WorldInfo::GetStructure(), &s);
  EXPECT_TRUE(log.Lines().empty());
}

// A default-constructed Structure is what an unreadable text leaves in use. Its first world has 24
// slots against 15 in the built-in remote text, and the test of unreadable texts tells the two
// apart by that size.
TEST_F(WorldInfoTest, TheBuiltInFallbackStructure) {
  const WorldInfo::Structure s;
  ASSERT_EQ(s.worlds.size(), 3u);
  EXPECT_EQ(s.worlds[0].structure, Slots(24, {{12, L::Boss}, {19, L::Boss}, {24, L::Boss}}));
  EXPECT_EQ(s.worlds[1].structure, Slots(19, {{9, L::Boss}, {15, L::Boss}, {19, L::Boss}}));
  EXPECT_EQ(s.worlds[2].structure, Slots(22, {{10, L::Boss}, {16, L::Boss}, {22, L::Boss}}));
  // A single WorldStructure has a default of its own, which matches none of the three worlds
  // above.
  EXPECT_EQ(WorldInfo::WorldStructure().structure,
            Slots(14, {{5, L::Boss}, {9, L::Boss}, {14, L::Boss}}));
}

// Texts the level choice cannot index count as unreadable.
class WorldInfoStructureTextTest : public test::GameFixture,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldInfoStructureTextTest, FallsBackToTheBuiltInStructure) {
  UseRemote({{"worlds_structure", GetParam()}});
  log.Clear();
  const WorldInfo::Structure& s = WorldInfo::GetStructure();
  EXPECT_TRUE(log.Contains("Couldn't parse data!", LogLevel::Error));
  ASSERT_EQ(s.worlds.size(), 3u);
  EXPECT_EQ(s.worlds[0].structure.size(), 24u);
  // A failed read is kept as well: the second call neither parses nor logs again, so the error
  // count stays at one.
  WorldInfo::GetStructure();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// One empty world is enough to reject a whole text: in the fourth one the first world has two
// usable slots, yet all three fallback worlds come back.
INSTANTIATE_TEST_SUITE_P(
    Texts, WorldInfoStructureTextTest,
    ::testing::Values("", "not json", R"({"worlds": []})",
                      R"({"worlds": [{"structure": [0, 1]}, {"structure": []}]})",
                      R"({"worlds": [{"structure": []}]})", "[1, 2]"));

// The numbers in the text are the values of Level::Type, so [0, 3, 1] reads as Normal, Explosive,
// Boss. Worlds may have any length above zero and need no boss.
TEST_F(WorldInfoTest, ARemoteStructureIsUsedAsItIs) {
  UseRemote(
      {{"worlds_structure", R"({"worlds": [{"structure": [0, 3, 1]}, {"structure": [2]}]})"}});
  const WorldInfo::Structure& s = WorldInfo::GetStructure();
  ASSERT_EQ(s.worlds.size(), 2u);
  EXPECT_EQ(s.worlds[0].structure, (std::vector<L>{L::Normal, L::Explosive, L::Boss}));
  // Past the last world reuses the last; negative reads the first.
  EXPECT_EQ(&WorldInfo::GetWorldStructure(5), &s.worlds[1]);
  EXPECT_EQ(&WorldInfo::GetWorldStructure(-2), &s.worlds[0]);
}

// current_world counts from 1 and is held within the existing worlds, while current_world_index
// counts from 0 and wraps in both directions. In world 2, index 22 becomes 22 - 15 = 7, the
// automatic slot at position 8; in world 1, index -16 becomes 14, the boss. World 9 reads as world
// 3, and worlds 0 and -4 read as world 1.
TEST_F(WorldInfoTest, TheCurrentSlotWrapsAroundItsWorld) {
  StartGame();
  WorldSave& world = Var::save->world;
  const struct {
    int current, index;
    L type;
  } cases[] = {{2, 7, L::Automatic}, {2, 22, L::Automatic}, {2, 14, L::Boss},
               {2, -1, L::Boss},     {3, 4, L::Automatic},  {9, 9, L::Automatic},
               {0, 14, L::Boss},     {-4, 0, L::Normal},    {1, -16, L::Boss}};
  for (const auto& c : cases) {
    world.current_world = c.current;
    world.current_world_index = c.index;
    EXPECT_EQ(WorldInfo::GetLevelType(), c.type) << c.current << "/" << c.index;
  }
  world.current_world = 2;
  EXPECT_EQ(&WorldInfo::GetCurrentWorldStructure(), &WorldInfo::GetStructure().worlds[1]);
}

TEST_F(WorldInfoTest, TheBuiltInLevelListsAreReadOnce) {
  WorldInfo::Initialize();
  ASSERT_TRUE(WorldInfo::general.has_value());
  ASSERT_TRUE(WorldInfo::newLevels.has_value());
  ASSERT_TRUE(WorldInfo::automatic.has_value());
  ASSERT_TRUE(WorldInfo::bosses.has_value());
  EXPECT_FALSE(WorldInfo::explosive.has_value());
  const std::vector<std::string>& first = (*WorldInfo::general)[WorldType::Bakery].list;
  // The 14 names end with Level_1_15, so a place in the list is not the number in the name.
  ASSERT_EQ(first.size(), 14u);
  EXPECT_EQ(first.front(), "Level_1_1");
  EXPECT_EQ(first.back(), "Level_1_15");
  EXPECT_EQ((*WorldInfo::newLevels)[WorldType::Port].list.size(), 16u);
  EXPECT_EQ((*WorldInfo::automatic)[WorldType::Gas_Station].list.size(), 11u);
  EXPECT_EQ((*WorldInfo::bosses)[WorldType::Port].list,
            (std::vector<std::string>{"Boss_3_3", "Boss_3_2", "Boss_3_1"}));
  EXPECT_TRUE(log.Contains("Couldn't parse explosive levels data!", LogLevel::Error));

  // The in-memory extension of a list lasts; only lists still unread are read again.
  (*WorldInfo::general)[WorldType::Bakery].list.push_back("Level_1_101");
  WorldInfo::Initialize();
  EXPECT_EQ((*WorldInfo::general)[WorldType::Bakery].list.size(), 15u);
  // One error per call, both for the explosive lists, which are still unset and so are tried
  // again.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Each list is read on its own: four bad texts give four errors, and the explosive list after them
// is still filled. "[]" is valid JSON but not the expected object, so it counts as unreadable too.
TEST_F(WorldInfoTest, UnreadableLevelListsAreLoggedAndStayUnset) {
  UseRemote({{"levels_general", "{"},
             {"levels_bosses", ""},
             {"levels_new_set", "[]"},
             {"levels_automatic", "nope"},
             {"levels_explosive", R"({"m_keys": [1], "m_values": [{"list": ["Level_1_9"]}]})"}});
  log.Clear();
  WorldInfo::Initialize();
  for (const char* message :
       {"Couldn't parse bosses data!", "Couldn't parse general data!",
        "Couldn't parse new levels data!", "Couldn't parse automatic levels data!"})
    EXPECT_TRUE(log.Contains(message, LogLevel::Error)) << message;
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_FALSE(WorldInfo::general.has_value());
  EXPECT_FALSE(WorldInfo::bosses.has_value());
  ASSERT_TRUE(WorldInfo::explosive.has_value());
  EXPECT_EQ((*WorldInfo::explosive)[WorldType::Bakery].list, std::vector<std::string>{"Level_1_9"});
}

TEST_F(WorldInfoTest, TheTextFormats) {
  const eng::Json structure = eng::ToJson(WorldInfo::Structure());
  ASSERT_EQ(structure["worlds"].size(), 3u);
  // Index 11 is position 12, the first boss of the fallback's first world, written as the number
  // 1.
  EXPECT_EQ(structure["worlds"][0]["structure"][11], 1);
  WorldInfo::Levels lists;
  // A map of lists is written as two parallel arrays, where the key at one place belongs to the
  // value at the same place.
  lists[WorldType::Gas_Station].list = {"Level_2_1", "Level_2_2"};
  EXPECT_EQ(
      eng::ToJson(lists),
      eng::Json::parse(R"({"m_keys": [2], "m_values": [{"list": ["Level_2_1", "Level_2_2"]}]})"));

  // The editor tool puts the built-in structure on the clipboard.
  WorldInfo::PrintStructure();
  WorldInfo::Structure printed;
  // A new Structure already holds the built-in worlds. Without this clear, a clipboard text that
  // filled in nothing would still compare equal below.
  printed.worlds.clear();
  ASSERT_TRUE(eng::FromJsonText(printed, eng::Device::ClipboardText()));
  EXPECT_EQ(eng::ToJson(printed), structure);
}

}  // namespace
