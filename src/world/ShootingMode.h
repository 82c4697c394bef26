#pragma once

#include <cstdint>

// Which gun family a level is played with. Flags: a level value may carry several.
enum class ShootingMode : int32_t { Sniper = 2, Automatic = 4, Explosive = 8 };

// How far a sniper spot stands from its targets. Flags, like ShootingMode.
enum class SniperShootingRange : int32_t { Short = 2, Medium = 4 };

// "Has flag": value AND flag equals flag, so a flag of 0 is in every value and a value of 0
// holds no other flag.
constexpr bool HasFlag(ShootingMode value, ShootingMode flag) {
  return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
constexpr bool HasFlag(SniperShootingRange value, SniperShootingRange flag) {
  return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
