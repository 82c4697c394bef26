#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

// The step table of one attachment: how much each of its levels adds to its stat.
struct Upgrade {
  // The gun stats that upgrades and attachments raise; the values are stored in saves and texts.
  enum class Type : int32_t {
    Invalid = 0,
    Damage = 1,
    ZoomInSpeed = 2,
    Stability = 3,
    RealoadSpeed = 4,
    FireRate = 5,
    Ammo = 6,
    Silencer = 7,
  };

  Type type = Type::Invalid;
  // One increase per level, on the 0..1000 interface scale (plain points or rounds for Damage
  // and Ammo). The attachment has as many levels as there are values.
  std::vector<int32_t> values;

  // The value of `level` clamped to the levels there are; 0 when there are no values.
  int32_t GetValue(int level) const;

  // What the upgrade rows and the inventory call the stat: "DAMAGE", "MAGAZINE", ...; any value
  // that names no stat is "UPGRADE".
  static std::string_view GetDisplayName(Type type);

  static void Reflect(eng::TypeBuilder<Upgrade>& t) {
    t.Field("type", &Upgrade::type).Field("values", &Upgrade::values);
  }
};
