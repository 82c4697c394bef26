#pragma once

#include "world/Enemy.h"

// The larger enemy of a boss level: 1.3 times the size, its health scaled by the remote boss
// multiplier (every record it is given, the spot's override included), and a sting of its own
// on death.
class Boss : public Enemy {
  ENG_OBJECT(Boss, Enemy)

 public:
  static constexpr int kDefaultHealth = 500;
  static constexpr float kScale = 1.3f;

  // Stores ceil(gameplay_boss_health_multiplier x the record's maximum), full.
  void SetHealth(const ::Health& health) override;
  void SetDefaultHealth() override;
  void PlayDeadSound(DeathCause cause) override;

  // ceil(multiplier x maximum), read as the decimal numbers they were written as (0.65 x 500 is
  // 325, though 0.65 has no exact binary form); 0 for a product that is not positive, and at most
  // the largest int.
  static int ScaledHealth(float multiplier, int maximum);

 protected:
  void Awake() override;
};
