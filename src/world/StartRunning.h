#pragma once

#include "world/BaseBehaviour.h"

// The actor runs from its next path on; completes at once.
class StartRunning : public BaseBehaviour {
  ENG_OBJECT(StartRunning, BaseBehaviour)

 public:
  void StartNext(Actor& actor) override;
  bool IsCompleted() override { return done; }
};
