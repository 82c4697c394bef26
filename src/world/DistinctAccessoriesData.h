#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "world/Character.h"

// The accessories that tell a level's targets apart ("the one with the red cap"). Entries 0 and 1
// are reserved and carry no accessory.
class DistinctAccessoriesData : public eng::Asset {
  ENG_OBJECT(DistinctAccessoriesData, eng::Asset)

 public:
  struct Data {
    std::string name;
    // The objective text that names the target by it.
    std::string objective;
    Character::Accessories bone = Character::Accessories::Head;
    // The accessory template.
    eng::AssetRef<eng::Template> obj;
    eng::AssetRef<eng::Sprite> icon;
    bool individual = false;
    bool tracking = false;

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("name", &Data::name)
          .Field("objective", &Data::objective)
          .Field("bone", &Data::bone)
          .Field("obj", &Data::obj)
          .Field("icon", &Data::icon)
          .Field("individual", &Data::individual)
          .Field("tracking", &Data::tracking);
    }
  };

  std::vector<Data> accessories;

  static void Reflect(eng::TypeBuilder<DistinctAccessoriesData>& t) {
    t.Field("accessories", &DistinctAccessoriesData::accessories);
  }
};
