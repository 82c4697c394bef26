#pragma once

#include "engine/Behaviour.h"
#include "world/World.h"

class AIDirector;

// A marker in a level where a person of the level is created once the level has loaded: the
// player at the chosen player spot, an enemy, a boss or a pedestrian at an actor spot. The world
// initialises every active spot in hierarchy order (World::Initialize). Scripted shots may also
// name a spot as their target: they aim at the first hittable on it or below it.
class Spot : public eng::Behaviour {
  ENG_OBJECT(Spot, eng::Behaviour)

 public:
  // Creates what the spot stands for. The actors it makes announce themselves as they are
  // created, so the director and the tracker know them when this returns.
  virtual void Initialize(AIDirector* director, const World::LevelInfo& info) = 0;
};
