#pragma once

#include <cstddef>

namespace eng {

// How many objects (game objects and components) exist now, in scenes or not: what a leak check
// watches.
size_t LiveObjectCount();

}  // namespace eng
