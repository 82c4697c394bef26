#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"
#include "world/Character.h"

// The accessories of one body slot (hats, bags, things held in the hand).
class AccessoriesData : public eng::Asset {
  ENG_OBJECT(AccessoriesData, eng::Asset)

 public:
  struct Data {
    std::string name;
    // The wearer's animation layer raised to full weight while it is worn.
    int32_t layer = 0;
    // The accessory template.
    eng::AssetRef<eng::Template> obj;
    // Marks the wearer protected.
    bool protective = false;

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("name", &Data::name)
          .Field("layer", &Data::layer)
          .Field("obj", &Data::obj)
          .Field("protective", &Data::protective);
    }
  };

  Character::Accessories bone = Character::Accessories::Head;
  std::vector<Data> accessories;

  static void Reflect(eng::TypeBuilder<AccessoriesData>& t) {
    t.Field("bone", &AccessoriesData::bone).Field("accessories", &AccessoriesData::accessories);
  }
};
