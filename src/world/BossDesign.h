#pragma once

#include "world/CharacterTypes.h"
#include "world/Design.h"

// How a boss looks: the character data of its type and the accessories of the design.
struct BossDesign : Design {
  Bosses type = Bosses::YellowBoss;

  static void Reflect(eng::TypeBuilder<BossDesign>& t) {
    t.Base<Design>().Field("type", &BossDesign::type);
  }
};
