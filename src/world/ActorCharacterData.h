#pragma once

#include "world/CharacterData.h"
#include "world/CharacterTypes.h"

// The looks of one kind of person; the resource registry finds it by its type.
class ActorCharacterData : public CharacterData {
  ENG_OBJECT(ActorCharacterData, CharacterData)

 public:
  Actors type = Actors::Random;

  // "type" names the asset's own type in content, so this one is read as "actorType".
  static void Reflect(eng::TypeBuilder<ActorCharacterData>& t) {
    t.Field("actorType", &ActorCharacterData::type);
  }
};
