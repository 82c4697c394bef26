#pragma once

#include <cstdint>

// The kinds of people, bosses and player outfits that character data and designs are made for.
enum class Actors : int32_t {
  Random = 0,
  Tucker = 1,
  Hipster = 2,
  Banker = 3,
  Bandit = 4,
  Policeman = 5,
  Dealer = 6,
  Homeless = 7,
  Worker = 8,
};

enum class Bosses : int32_t { Invalid = 0, YellowBoss = 1, HawaiiBoss = 2, PunkBoss = 3 };

enum class Outfits : int32_t { Default = 0 };
