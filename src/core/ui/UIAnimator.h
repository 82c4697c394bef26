#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "tween/Sequence.h"

// Plays the elements below it whose autoplay is off as one sequence, each at its own delay, every
// time it is enabled. The sequence runs in game time and stays after it completes.
class UIAnimator : public eng::Behaviour {
  ENG_OBJECT(UIAnimator, eng::Behaviour)

 public:
  std::function<void()> onStart;
  std::function<void()> onComplete;
  eng::Sequence _sequence;

  const eng::Sequence& GetSequence() const { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};
