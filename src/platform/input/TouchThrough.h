#pragma once

#include "engine/Behaviour.h"

namespace eng {

// Marks an interface element (and everything below it) as not counting as interface for touches:
// a finger on it still works the element, and also counts as a touch on the game (a full-screen
// start button, for one).
class TouchThrough : public Behaviour {
  ENG_OBJECT(TouchThrough, Behaviour)
};

}  // namespace eng
