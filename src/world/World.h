#pragma once

#include <string>

#include "world/Level.h"
#include "world/ShootingMode.h"

// The level loader of the gameplay scene. For now it holds what a loaded level is, as the level
// bookkeeping reads it; the component grows here.
class World {
 public:
  // The chosen level, copied whole wherever it is read.
  struct LevelInfo {
    // Name of the level resource that was loaded.
    std::string currentLevel;
    // Kind of the structure slot that produced it.
    Level::Type type = Level::Type::Normal;
    // 0 while undecided (boss levels decide it with the player spot).
    ShootingMode mode{};
    SniperShootingRange range{};
    bool hasDrone = false;
  };
};
