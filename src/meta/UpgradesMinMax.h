#pragma once

#include <vector>

#include "engine/Reflection.h"
#include "meta/UpgradeLimits.h"

// The limits of every stat: {"minMax": [{"upgrade": 1, "min": 0, "max": 200}, ...]}, the format
// of the remote text "upgrades_min_max". A new one holds the game's own table, which is the one in
// force.
struct UpgradesMinMax {
  UpgradesMinMax();

  std::vector<UpgradeLimits> minMax;

  static void Reflect(eng::TypeBuilder<UpgradesMinMax>& t) {
    t.Field("minMax", &UpgradesMinMax::minMax);
  }
};
