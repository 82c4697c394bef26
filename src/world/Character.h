#pragma once

#include <cstdint>

// The body of every person in a level. For now it names the body parts and the places where
// accessories are worn; the component grows here.
class Character {
 public:
  enum class Parts : int32_t { Head = 0, Body = 1, Legs = 2 };

  // Where an accessory is worn.
  enum class Accessories : int32_t { Head = 0, Hand = 1, HandWeapon = 2, Body = 3 };
};
