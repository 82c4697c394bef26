#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/save/WorldType.h"
#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "world/Level.h"

// The worlds for the whole process: which kind of level each slot of a world is (the world
// structure) and the five level lists of the remote configuration. Both are read once and kept
// until the process ends.
//
// Text formats (the engine's record JSON):
//   structure:   {"worlds": [{"structure": [0, 0, 1, ...]}, ...]}, world 1 first, slots as
//                Level::Type numbers in play order;
//   level lists: {"m_keys": [1, 2, 3], "m_values": [{"list": ["Level_1_1", ...]}, ...]}, keys
//                are world types, the two arrays parallel.
class WorldInfo {
 public:
  using Type = WorldType;

  struct StringList {
    std::vector<std::string> list;

    static void Reflect(eng::TypeBuilder<StringList>& t) { t.Field("list", &StringList::list); }
  };

  // Level names per world.
  using Levels = eng::SerializableMap<Type, StringList>;

  struct WorldStructure {
    // 14 slots: four Normal, Boss, three Normal, Boss, four Normal, Boss.
    WorldStructure();

    std::vector<Level::Type> structure;

    static void Reflect(eng::TypeBuilder<WorldStructure>& t) {
      t.Field("structure", &WorldStructure::structure);
    }
  };

  struct Structure {
    // The built-in worlds, used when the remote text cannot be read: 24, 19 and 22 slots, all
    // Normal but the bosses at 12, 19, 24 / 9, 15, 19 / 10, 16, 22 (1-based).
    Structure();

    std::vector<WorldStructure> worlds;

    // At least one world, and no world without slots: what the level choice needs to index.
    bool IsPlayable() const;

    static void Reflect(eng::TypeBuilder<Structure>& t) { t.Field("worlds", &Structure::worlds); }
  };

  // The remote lists, none until Initialize reads them (or when their text cannot be read).
  // The level loader extends `general` in memory; the extension lasts for the process.
  static inline std::optional<Levels> bosses;
  static inline std::optional<Levels> general;
  static inline std::optional<Levels> newLevels;
  static inline std::optional<Levels> automatic;
  static inline std::optional<Levels> explosive;

  // Reads every list that is still none from its remote key; a text that cannot be read is
  // logged as an error ("Couldn't parse general data!" and the like) and its list stays none.
  static void Initialize();

  // The structure of the remote "worlds_structure", read on the first call. A text that cannot
  // be read, or that has no world or a world without slots, logs "Couldn't parse data!" and the
  // built-in structure is used.
  static const Structure& GetStructure();
  // The world at `worldIndex` (0-based) clamped to the worlds there are: past the last gives the
  // last, negative gives the first. Never empty.
  static const WorldStructure& GetWorldStructure(int worldIndex);
  // The structure of the saved current world. Needs a loaded save.
  static const WorldStructure& GetCurrentWorldStructure();
  // The kind of the saved current slot: current_world_index modulo the structure's length
  // (floored, so a position of -1 reads the last slot). Needs a loaded save.
  static Level::Type GetLevelType();

  // `index` wrapped into 0..count-1, floored so that a position or world counted below zero
  // still lands inside (-1 is the last). `count` must be positive.
  static int Wrap(int64_t index, int64_t count);

  // Editor tool: the built-in structure as JSON on the clipboard.
  static void PrintStructure();

  static void Reset();

 private:
  static inline std::optional<Structure> structure_;
};
