#pragma once

#include <cstdint>

#include "engine/EnumReflection.h"

// A gun of the game. For now it names the kinds of gun; the scene component grows here.
class Gun {
 public:
  // The weapon families: the level's shooting mode picks one (Var::GetCategoryFromMode).
  enum class Category : int32_t { Invalid = 0, Sniper = 1, Assault = 2, Explosive = 3 };

  // Every gun; the values are stored in saves and remote texts. The thousands group the guns by
  // family: 1xxx sniper and assault rifles, 2xxx launchers, 3xxx the specials.
  enum class Type : int32_t {
    None = 0,
    Pistol = 1,
    Uzi = 2,
    Sniper = 3,
    AWP = 1001,
    M4A1 = 1002,
    AK47 = 1003,
    VSS = 1004,
    Crossbow = 1005,
    WA2000 = 1006,
    M249 = 1007,
    FAMAS = 1008,
    SciFiAssault = 1009,
    SciFiRoundRifle = 1010,
    Bazooka = 2001,
    Panzerfaust = 2002,
    DP64 = 2003,
    M32 = 2004,
    SciFiLauncher = 2005,
    TriangleLauncher = 2006,
    Railgun = 3001,
    Sport = 3002,
  };
};

// Gun types run into the thousands; their names build attachment ids ("awp_basic_mag").
template <>
struct eng::EnumRange<Gun::Type> {
  static constexpr int kMin = 0;
  static constexpr int kMax = 3003;
};
