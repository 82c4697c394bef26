#pragma once

#include "engine/Ref.h"
#include "world/Interruption.h"

// An interruption that also raises the animator's "Blocker" while it plays (the start of an
// alert); its trigger fires a moment later.
class BlockerInterruption : public Interruption {
 public:
  BlockerInterruption(Actor& actor, float waitTime, std::string animation);

  void Play(Actor& actor) override;
  void Finish(Actor& actor) override;

 private:
  eng::Ref<Actor> _actor;
};
