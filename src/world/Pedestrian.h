#pragma once

#include "world/Humanoid.h"

// A civilian: unarmed, 50 health, and its death loses the level. Killing one plays only the
// wrong-kill sound.
class Pedestrian : public Humanoid {
  ENG_OBJECT(Pedestrian, Humanoid)

 public:
  static constexpr int kDefaultHealth = 50;

  void PlayDeadSound(DeathCause cause) override;

 protected:
  void Awake() override;
  void Start() override;
};
