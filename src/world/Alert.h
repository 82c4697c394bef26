#pragma once

#include "world/BaseBehaviour.h"

// The start of an alert: when an actor becomes confused with this as its current behaviour, a
// blocking "Allert" reaction of `wait` seconds plays first (the actor's reaction does that).
class Alert : public BaseBehaviour {
  ENG_OBJECT(Alert, BaseBehaviour)

 public:
  float wait = 1.0f;

  void StartNext(Actor&) override {}
  bool IsCompleted() override { return true; }

  static void Reflect(eng::TypeBuilder<Alert>& t) { t.Field("wait", &Alert::wait); }
};
