#pragma once

#include "engine/Behaviour.h"

// The hit boxes of a person: the character's body parts as bodies. For now it marks a person's
// body, so arrows stick in it and bullet holes stay off it; hits, damage and death grow here.
class Humanoid : public eng::Behaviour {
  ENG_OBJECT(Humanoid, eng::Behaviour)
};
