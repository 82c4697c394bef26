#pragma once

#include "world/CharacterTypes.h"
#include "world/Design.h"

// How a person looks: the character data of its type and the accessories of the design.
struct ActorDesign : Design {
  Actors type = Actors::Random;

  static void Reflect(eng::TypeBuilder<ActorDesign>& t) {
    t.Base<Design>().Field("type", &ActorDesign::type);
  }
};
