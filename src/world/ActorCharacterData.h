#pragma once

#include "world/CharacterData.h"
#include "world/CharacterTypes.h"

// The looks of one kind of person; the resource registry finds it by its type.
class ActorCharacterData : public CharacterData {
  ENG_OBJECT(ActorCharacterData, CharacterData)

 public:
  Actors type = Actors::Random;

  static void Reflect(eng::TypeBuilder<ActorCharacterData>& t) {
    t.Field("type", &ActorCharacterData::type);
  }
};
