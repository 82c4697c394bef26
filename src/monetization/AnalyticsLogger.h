#pragma once

#include <string_view>

#include "core/ui/UI.h"

// The game's own analytics calls, through the publisher facade.
class AnalyticsLogger {
 public:
  // An unlocked weapon, by its name in lower case ("AWP" is sent as "awp").
  static void LogWeaponUnlock(std::string_view name);
  // A click on `element` of `screen`, the screen named in lower case ("pause:resume").
  static void LogClick(UI screen, std::string_view element);
};
