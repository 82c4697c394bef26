#pragma once

#include "world/CharacterData.h"
#include "world/CharacterTypes.h"

// The looks of one player outfit; the resource registry finds it by its type.
class OutfitCharacterData : public CharacterData {
  ENG_OBJECT(OutfitCharacterData, CharacterData)

 public:
  Outfits type = Outfits::Default;

  static void Reflect(eng::TypeBuilder<OutfitCharacterData>& t) {
    t.Field("type", &OutfitCharacterData::type);
  }
};
