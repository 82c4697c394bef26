#pragma once

#include <vector>

#include "anim/Material.h"
#include "anim/Mesh.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"

// The looks of a character: a mesh per body part (by Character::Parts; a missing or empty entry
// hides that part) and either one shared material or one per part.
class CharacterData : public eng::Asset {
  ENG_OBJECT(CharacterData, eng::Asset)

 public:
  std::vector<eng::AssetRef<eng::Mesh>> meshes;
  // One material per part instead of the shared one.
  bool separate = false;
  eng::AssetRef<eng::Material> material;
  std::vector<eng::AssetRef<eng::Material>> materials;

  static void Reflect(eng::TypeBuilder<CharacterData>& t) {
    t.Field("meshes", &CharacterData::meshes)
        .Field("separate", &CharacterData::separate)
        .Field("material", &CharacterData::material)
        .Field("materials", &CharacterData::materials);
  }
};
