#pragma once

#include "world/CharacterData.h"
#include "world/CharacterTypes.h"

// The looks of one boss kind; the resource registry finds it by its type.
class BossCharacterData : public CharacterData {
  ENG_OBJECT(BossCharacterData, CharacterData)

 public:
  Bosses type = Bosses::Invalid;

  static void Reflect(eng::TypeBuilder<BossCharacterData>& t) {
    t.Field("type", &BossCharacterData::type);
  }
};
