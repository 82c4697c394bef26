#pragma once

#include <cstdint>

// The worlds, as the saved game and the remote level lists key them. WorldInfo takes it as its
// nested WorldInfo::Type, so the save model does not need the level loader.
enum class WorldType : int32_t { Invalid = 0, Bakery = 1, Gas_Station = 2, Port = 3 };
