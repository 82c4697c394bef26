#pragma once

#include "engine/Behaviour.h"
#include "tween/Tween.h"

// Keeps the object turning about its local forward axis: rotateSpeed degrees every `time`
// seconds, linearly.
class Spinner : public eng::Behaviour {
  ENG_OBJECT(Spinner, eng::Behaviour)

 public:
  // Degrees per step.
  float rotateSpeed = 30;
  // Seconds per step.
  float time = 1;
  eng::Tween _tween;

  // The spin's own time scale (1 is the authored speed).
  void AdjustSpeed(float speed);

  static void Reflect(eng::TypeBuilder<Spinner>& t) {
    t.Field("rotateSpeed", &Spinner::rotateSpeed)
        .Field("time", &Spinner::time)
        .Method("AdjustSpeed", &Spinner::AdjustSpeed);
  }

 protected:
  void Awake() override;
};
