#pragma once

#include "engine/Behaviour.h"
#include "tween/Sequence.h"

// Makes the object's image twinkle: after a pause drawn once (0.5 to 1.5 s) it fades in and out
// in half a second each, forever, in game time.
class Twinkle : public eng::Behaviour {
  ENG_OBJECT(Twinkle, eng::Behaviour)

 protected:
  void Start() override;

 private:
  eng::Sequence twinkle_;
};
