#pragma once

#include "world/PointOfInterest.h"

// A place to hide behind.
class CoverPoint : public PointOfInterest {
  ENG_OBJECT(CoverPoint, PointOfInterest)

 public:
  // A behaviour that takes any free cover may take this one.
  bool canBeRandom = true;

  static void Reflect(eng::TypeBuilder<CoverPoint>& t) {
    t.Field("canBeRandom", &CoverPoint::canBeRandom);
  }
};
