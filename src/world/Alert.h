#pragma once

#include "world/BaseBehaviour.h"

// The start of an alert: when an actor becomes confused with this as its current behaviour, a
// blocking "Allert" reaction of `wait` seconds plays first, kSilencedExtra seconds longer while
// the player's gun is silenced (the actor's reaction does that). It completes at once, so the
// next behaviour starts on the first step after the reaction.
class Alert : public BaseBehaviour {
  ENG_OBJECT(Alert, BaseBehaviour)

 public:
  static constexpr float kSilencedExtra = 3.0f;

  float wait = 1.0f;

  void StartNext(Actor&) override {}
  bool IsCompleted() override { return true; }

  static void Reflect(eng::TypeBuilder<Alert>& t) { t.Field("wait", &Alert::wait); }
};
