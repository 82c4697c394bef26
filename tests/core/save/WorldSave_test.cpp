/*
 * Checks the world counters of a save and its reset to a maximum. One table pairs each counter
 * query with the map it reads and the JSON key that map is written under, so all four go through
 * the same steps on a new WorldSave per row.
 */
#include "core/save/WorldSave.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Json.h"
#include "engine/Serializer.h"

namespace {

TEST(WorldSave, CounterQueriesAddTheMissingWorldWithZero) {
  struct Case {
    const char* name;
    int (WorldSave::*get)(WorldType);
    WorldSave::LevelCompletions WorldSave::*map;
    const char* key;
  };
  const Case cases[] = {
      {"normal", &WorldSave::GetIndex, &WorldSave::level_index, "level_index"},
      {"boss", &WorldSave::GetBossIndex, &WorldSave::boss_index, "boss_index"},
      {"automatic", &WorldSave::GetAutomaticIndex, &WorldSave::automatic_index, "automatic_index"},
      {"explosive", &WorldSave::GetExplosiveIndex, &WorldSave::explosive_index, "explosive_index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldSave world;
    (world.*c.map).Set(WorldType::Bakery, 4);
    EXPECT_EQ((world.*c.get)(WorldType::Bakery), 4);
    // Asking for an absent world returns 0 and also inserts it, so a query changes what is saved
    // next.
    EXPECT_EQ((world.*c.get)(WorldType::Port), 0);
    // The next write holds the added entry, after the existing one.
    EXPECT_EQ(eng::ToJson(world)[c.key].dump(), R"({"m_keys":[1,3],"m_values":[4,0]})");
    // Only the asked map grew.
    size_t entries = 0;
    for (auto map : {&WorldSave::level_index, &WorldSave::boss_index, &WorldSave::automatic_index,
                     &WorldSave::explosive_index})
      entries += (world.*map).Count();
    // Bakery and Port in the asked map make 2, so the other three maps must be empty.
    EXPECT_EQ(entries, 2u);
  }
}

TEST(WorldSave, ResetToMax) {
  WorldSave world;
  world.current_world = 9;
  world.current_world_index = 12;
  world.ResetToMax(3);
  EXPECT_EQ(world.current_world, 3);
  EXPECT_EQ(world.current_world_index, 0);
  EXPECT_EQ(world.max_worlds, 3);
}

}  // namespace
