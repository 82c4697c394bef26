#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class TrailRenderer;
}

// Keeps a trail hidden for the first moments of flight, so it does not streak out of the muzzle
// or the split point: the trail shows `time` seconds of game time after the object first runs.
class Trail_Delay : public eng::Behaviour {
  ENG_OBJECT(Trail_Delay, eng::Behaviour)

 public:
  float time = 0.2f;
  eng::Ref<eng::TrailRenderer> trail;

  static void Reflect(eng::TypeBuilder<Trail_Delay>& t) {
    t.Field("time", &Trail_Delay::time).Field("trail", &Trail_Delay::trail);
  }

 protected:
  void Start() override;

 private:
  eng::Routine ShowLater();
};
