#pragma once

#include "engine/Behaviour.h"
#include "math/Vector3.h"
#include "tween/Easing.h"
#include "tween/Tween.h"

// Turns the object's local rotation to rotateTo (angles beyond 360 turn further), in game time,
// looping forever with loopType when `loop`.
class RotateMe : public eng::Behaviour {
  ENG_OBJECT(RotateMe, eng::Behaviour)

 public:
  eng::Ease easing = eng::Ease::Linear;
  bool loop = true;
  eng::LoopType loopType = eng::LoopType::Incremental;
  // Start from rotateFrom instead of the current rotation.
  bool setFrom = true;
  eng::Vector3 rotateFrom;
  eng::Vector3 rotateTo;
  float time = 0.5f;
  // Play on the first frame.
  bool autostart = true;

  eng::Tween Play();

  static void Reflect(eng::TypeBuilder<RotateMe>& t) {
    t.Field("easing", &RotateMe::easing)
        .Field("loop", &RotateMe::loop)
        .Field("loopType", &RotateMe::loopType)
        .Field("setFrom", &RotateMe::setFrom)
        .Field("rotateFrom", &RotateMe::rotateFrom)
        .Field("rotateTo", &RotateMe::rotateTo)
        .Field("time", &RotateMe::time)
        .Field("autostart", &RotateMe::autostart);
  }

 protected:
  void Start() override;
};
