#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"
#include "player/Gun.h"

struct Arsenal;

// The epic guns of the gem chest room, read from the remote text "epic_chest_room_guns":
// {"data": [{"gun": 3001, "requirement": 50}, ...]}, in the order they are offered.
struct EpicGunTable {
  struct Entry {
    Gun::Type gun = Gun::Type::None;
    // Epic parts that unlock it; at least 1.
    int32_t requirement = 0;

    static void Reflect(eng::TypeBuilder<Entry>& t) {
      t.Field("gun", &Entry::gun).Field("requirement", &Entry::requirement);
    }
  };

  std::vector<Entry> data;

  // The table of the remote text. An unreadable text logs "Could not parse gun table!" and gives
  // none; an entry whose requirement is below 1 is dropped, logged.
  static std::optional<EpicGunTable> Read(std::string_view text);
  // The next prize: the first entry whose gun is locked in the arsenal and known to the resource
  // registry (a gun the game has no data for cannot be given); null when none is left.
  const Entry* NextPrize(const Arsenal& arsenal) const;

  static void Reflect(eng::TypeBuilder<EpicGunTable>& t) { t.Field("data", &EpicGunTable::data); }
};
