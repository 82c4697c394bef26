#pragma once

#include "world/ActorDesign.h"
#include "world/BossDesign.h"
#include "world/CharacterDesigner.h"

// The look of an actor or boss spot: its own designs, or the registry's default actor design.
class ActorDesigner : public CharacterDesigner {
  ENG_OBJECT(ActorDesigner, CharacterDesigner)

 public:
  // Use `design` (or `designB` on a boss spot) rather than the registry's defaultActor.
  bool predefined = true;
  ActorDesign design;
  BossDesign designB;

  static void Reflect(eng::TypeBuilder<ActorDesigner>& t) {
    t.Field("predefined", &ActorDesigner::predefined)
        .Field("design", &ActorDesigner::design)
        .Field("designB", &ActorDesigner::designB);
  }
};
