/*
 * Looks up an attachment's step for a level and the display name of a stat, with a fallback for
 * both.
 */
#include "meta/Upgrade.h"

#include <algorithm>

int32_t Upgrade::GetValue(int level) const {
  // Designer data may hold an attachment without levels; reading it must not crash.
  if (values.empty()) return 0;
  // With three values, level 7 reads index 2 and level -1 reads index 0. An empty list has to
  // leave earlier: `last` would be -1, and std::clamp is undefined when its low bound exceeds the
  // high one.
  const int last = static_cast<int>(values.size()) - 1;
  return values[static_cast<size_t>(std::clamp(level, 0, last))];
}

std::string_view Upgrade::GetDisplayName(Type type) {
  switch (type) {
    case Type::Damage:
      return "DAMAGE";
    case Type::ZoomInSpeed:
      return "ZOOM-IN SPEED";
    case Type::Stability:
      return "STABILITY";
    case Type::RealoadSpeed:
      return "RELOAD SPEED";
    case Type::FireRate:
      return "FIRE RATE";
    case Type::Ammo:
      return "MAGAZINE";
    case Type::Silencer:
      return "SILENCER";
    case Type::Invalid:
      break;
  }
  return "UPGRADE";
}
