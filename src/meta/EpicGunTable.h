#pragma once

#include <cstdint>
#include <vector>

#include "engine/Reflection.h"
#include "player/Gun.h"

// The epic guns of the gem chest room, read from the remote text "epic_chest_room_guns":
// {"data": [{"gun": 3001, "requirement": 50}, ...]}, in the order they are offered.
struct EpicGunTable {
  struct Entry {
    Gun::Type gun = Gun::Type::None;
    // Epic parts that unlock it.
    int32_t requirement = 0;

    static void Reflect(eng::TypeBuilder<Entry>& t) {
      t.Field("gun", &Entry::gun).Field("requirement", &Entry::requirement);
    }
  };

  std::vector<Entry> data;

  static void Reflect(eng::TypeBuilder<EpicGunTable>& t) { t.Field("data", &EpicGunTable::data); }
};
