#pragma once

#include "world/CharacterTypes.h"
#include "world/Design.h"

// How the player looks: the character data of its type and the accessories of the design.
struct OutfitDesign : Design {
  Outfits type = Outfits::Default;

  static void Reflect(eng::TypeBuilder<OutfitDesign>& t) {
    t.Base<Design>().Field("type", &OutfitDesign::type);
  }
};
