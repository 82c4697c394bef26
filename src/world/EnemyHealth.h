#pragma once

#include "world/Condition.h"

// Met once a humanoid's health fraction is at most `required` (1: at once). Other actors leave it
// as it stands.
class EnemyHealth : public Condition {
  ENG_OBJECT(EnemyHealth, Condition)

 public:
  float required = 1.0f;

  void Check(Actor& actor) override;

  static void Reflect(eng::TypeBuilder<EnemyHealth>& t) {
    t.Field("required", &EnemyHealth::required);
  }
};
