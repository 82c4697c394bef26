#pragma once

#include "world/PointOfInterest.h"

// A place to escape through. An objective's own exit is not one of the level's general exits and
// shows the registry's exit effect.
class ExitPoint : public PointOfInterest {
  ENG_OBJECT(ExitPoint, PointOfInterest)

 public:
  bool exclusiveToObjective = false;

  static void Reflect(eng::TypeBuilder<ExitPoint>& t) {
    t.Field("exclusiveToObjective", &ExitPoint::exclusiveToObjective);
  }

 protected:
  void Start() override;
};
