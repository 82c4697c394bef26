#pragma once

#include "world/BaseBehaviour.h"

// The actor walks from its next path on; completes at once.
class StopRunning : public BaseBehaviour {
  ENG_OBJECT(StopRunning, BaseBehaviour)

 public:
  void StartNext(Actor& actor) override;
  bool IsCompleted() override { return done; }
};
