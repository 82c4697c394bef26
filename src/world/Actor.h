#pragma once

#include "engine/Behaviour.h"

// A person the AI drives: enemies, bosses and pedestrians. For now it marks the objects that are
// actors, so a shot fired by one is told from the player's; the component grows here.
class Actor : public eng::Behaviour {
  ENG_OBJECT(Actor, eng::Behaviour)
};
