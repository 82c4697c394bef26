#pragma once

#include <cstdint>

// A level of the game. For now it names the kinds of level slot in a world's structure; the
// component on the root of every level resource grows here.
class Level {
 public:
  enum class Type : int32_t { Normal = 0, Boss = 1, Automatic = 2, Explosive = 3 };
};
