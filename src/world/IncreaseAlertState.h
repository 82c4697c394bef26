#pragma once

#include "world/BaseBehaviour.h"

// Raises the actor's mental state when it starts; it never completes, since the actor moves on to
// the next mental state's list.
class IncreaseAlertState : public BaseBehaviour {
  ENG_OBJECT(IncreaseAlertState, BaseBehaviour)

 public:
  void StartNext(Actor& actor) override;
};
