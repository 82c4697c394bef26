#pragma once

#include "engine/Behaviour.h"

// A place of the level that people go to.
class PointOfInterest : public eng::Behaviour {
  ENG_OBJECT(PointOfInterest, eng::Behaviour)
};
