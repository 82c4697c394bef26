#pragma once

#include "engine/Serializable.h"

class Actor;

// What a conditional behaviour waits for.
class Condition : public eng::Serializable {
  ENG_OBJECT(Condition, eng::Serializable)

 public:
  // The condition is met.
  bool completed = false;
  // The owning conditional behaviour may also end once its actions are done.
  bool canContinue = false;

  // Brings `completed` up to date for the actor.
  virtual void Check(Actor& actor) = 0;
  virtual bool IsCompleted() { return completed; }

  static void Reflect(eng::TypeBuilder<Condition>& t) {
    t.Field("canContinue", &Condition::canContinue);
  }

 protected:
  Condition() = default;
};
