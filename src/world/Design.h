#pragma once

#include <cstdint>
#include <vector>

#include "engine/Reflection.h"
#include "world/Character.h"

// What a character wears: entries into the resource registry's accessory lists.
struct Design {
  struct AccessoryIndex {
    Character::Accessories bone = Character::Accessories::Head;
    // Position in the registry's accessory list of that slot.
    int32_t index = 0;

    static void Reflect(eng::TypeBuilder<AccessoryIndex>& t) {
      t.Field("bone", &AccessoryIndex::bone).Field("index", &AccessoryIndex::index);
    }
  };

  std::vector<AccessoryIndex> accessories;

  static void Reflect(eng::TypeBuilder<Design>& t) { t.Field("accessories", &Design::accessories); }
};
