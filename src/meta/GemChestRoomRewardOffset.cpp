/*
 * Stores and returns layout records by case position, growing the list on a write and answering
 * with defaults beyond its end.
 */
#include "meta/GemChestRoomRewardOffset.h"

ENG_REGISTER(GemChestRoomRewardOffset)

void GemChestRoomRewardOffset::Save(int index, const Data& record) {
  if (index < 0) return;
  // With two records held, saving index 4 makes five; 2 and 3 stay default.
  if (static_cast<size_t>(index) >= data.size()) data.resize(static_cast<size_t>(index) + 1);
  data[static_cast<size_t>(index)] = record;
}

GemChestRoomRewardOffset::Data GemChestRoomRewardOffset::Load(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= data.size()) return {};
  return data[static_cast<size_t>(index)];
}
