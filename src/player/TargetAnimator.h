#pragma once

#include "engine/Behaviour.h"
#include "tween/Tween.h"

// Breathes the object's scale between 1 and 1.1 (0.3 s each way) while it is shown.
class TargetAnimator : public eng::Behaviour {
  ENG_OBJECT(TargetAnimator, eng::Behaviour)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Tween _pulse;
};
