#pragma once

#include "world/ActorDesigner.h"

// The look of an enemy spot, with the distinct accessory that marks the target.
class EnemyDesigner : public ActorDesigner {
  ENG_OBJECT(EnemyDesigner, ActorDesigner)

 public:
  // The reserved entries of the distinct accessories, which carry none.
  static constexpr const char* none = "[0] None";
  static constexpr const char* gun = "[1] Gun";

  // Index into the distinct accessories.
  int feature = 3;

  static void Reflect(eng::TypeBuilder<EnemyDesigner>& t) {
    t.Field("feature", &EnemyDesigner::feature);
  }
};
