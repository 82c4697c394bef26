#pragma once

#include "world/ActorSpot.h"

// The spot of a civilian: a Pedestrian on the layer "Hittable" whose death loses the level. It
// gets no health bar and announces itself only as an actor.
class PedestrianSpot : public ActorSpot {
  ENG_OBJECT(PedestrianSpot, ActorSpot)

 public:
  void Initialize(AIDirector* director, const World::LevelInfo& info) override;
};
