#pragma once

#include "engine/Reflection.h"
#include "meta/Upgrade.h"

// The range of one stat. For the scaled stats `min` is the real value at interface value 0 and
// `max` the one at 1000 (min > max where a lower real value is better); for Damage and Ammo the
// interface value is the real value and `max` tops the bars that show it.
struct UpgradeLimits {
  Upgrade::Type upgrade = Upgrade::Type::Invalid;
  float min = 0;
  float max = 0;

  static void Reflect(eng::TypeBuilder<UpgradeLimits>& t) {
    t.Field("upgrade", &UpgradeLimits::upgrade)
        .Field("min", &UpgradeLimits::min)
        .Field("max", &UpgradeLimits::max);
  }
};
