#pragma once

#include <string>
#include <vector>

#include "core/save/WorldType.h"
#include "engine/Reflection.h"
#include "engine/SerializableMap.h"

// World progress inside the saved game: which world and which position in it, and how many levels
// of each kind were played per world.
struct WorldSave {
  // Levels of one kind played, per world.
  using LevelCompletions = eng::SerializableMap<WorldType, int>;

  // Empty while no level is chosen for the current level number; cleared when a level is won.
  std::string current_level_name;
  // 1-based and counting past max_worlds: world n plays world ((n - 1) mod max_worlds) + 1.
  int current_world = 1;
  // Position inside the current world's structure; -1 asks the next load to compute it from the
  // level number.
  int current_world_index = -1;
  int max_worlds = 3;
  LevelCompletions level_index;
  LevelCompletions boss_index;
  LevelCompletions automatic_index;
  LevelCompletions explosive_index;
  std::vector<std::string> completed_levels;
  std::vector<std::string> completed_levels_in_this_world;

  // The counter of `type` in level_index, boss_index, automatic_index or explosive_index. A world
  // without an entry gets one with 0 first, so the next write holds it.
  int GetIndex(WorldType type);
  int GetBossIndex(WorldType type);
  int GetAutomaticIndex(WorldType type);
  int GetExplosiveIndex(WorldType type);

  // Starts over at world `max`, position 0, made for `max` worlds.
  void ResetToMax(int max);

  bool operator==(const WorldSave&) const = default;

  static void Reflect(eng::TypeBuilder<WorldSave>& t) {
    t.Field("current_level_name", &WorldSave::current_level_name)
        .Field("current_world", &WorldSave::current_world)
        .Field("current_world_index", &WorldSave::current_world_index)
        .Field("max_worlds", &WorldSave::max_worlds)
        .Field("level_index", &WorldSave::level_index)
        .Field("boss_index", &WorldSave::boss_index)
        .Field("automatic_index", &WorldSave::automatic_index)
        .Field("explosive_index", &WorldSave::explosive_index)
        .Field("completed_levels", &WorldSave::completed_levels)
        .Field("completed_levels_in_this_world", &WorldSave::completed_levels_in_this_world);
  }
};
