#pragma once

#include "engine/Behaviour.h"
#include "world/World.h"

class AIDirector;

// A marker in a level where the world places someone once the level has loaded: the player, an
// enemy, a boss or a pedestrian. Scripted shots may also name a spot as their target: they aim at
// the first hittable on it or below it, that is at whoever it created.
class Spot : public eng::Behaviour {
  ENG_OBJECT(Spot, eng::Behaviour)

 public:
  // Creates what the spot places, for the level described by `info`.
  virtual void Initialize(AIDirector& director, const World::LevelInfo& info) = 0;
};
