/*
 * Reads the per-world level counters of the saved game and restarts the world position, leaving
 * those counters and the completed lists as they are.
 */
#include "core/save/WorldSave.h"

int WorldSave::GetIndex(WorldType type) {
  return level_index[type];
}

int WorldSave::GetBossIndex(WorldType type) {
  return boss_index[type];
}

int WorldSave::GetAutomaticIndex(WorldType type) {
  return automatic_index[type];
}

int WorldSave::GetExplosiveIndex(WorldType type) {
  return explosive_index[type];
}

void WorldSave::ResetToMax(int max) {
  current_world = max;
  current_world_index = 0;
  max_worlds = max;
}
