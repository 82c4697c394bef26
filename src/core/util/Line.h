#pragma once

#include "engine/Behaviour.h"
#include "math/Vector3.h"

// Two points kept on an object for designers; nothing reads them at run time.
class Line : public eng::Behaviour {
  ENG_OBJECT(Line, eng::Behaviour)

 public:
  eng::Vector3 p0;
  eng::Vector3 p1;

  static void Reflect(eng::TypeBuilder<Line>& t) {
    t.Field("p0", &Line::p0).Field("p1", &Line::p1);
  }
};
