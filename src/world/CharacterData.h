#pragma once

#include <vector>

#include "anim/Material.h"
#include "anim/Mesh.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"

// The looks of a character: a mesh per body part (by Character::Parts; a missing or empty entry
// hides that part) and either one shared material or one per part, and the character template
// made for these looks (its build and ragdoll); the registry's `character` serves a data without
// one.
class CharacterData : public eng::Asset {
  ENG_OBJECT(CharacterData, eng::Asset)

 public:
  std::vector<eng::AssetRef<eng::Mesh>> meshes;
  // One material per part instead of the shared one.
  bool separate = false;
  eng::AssetRef<eng::Material> material;
  std::vector<eng::AssetRef<eng::Material>> materials;
  eng::AssetRef<eng::Template> character;

  static void Reflect(eng::TypeBuilder<CharacterData>& t) {
    t.Field("meshes", &CharacterData::meshes)
        .Field("separate", &CharacterData::separate)
        .Field("material", &CharacterData::material)
        .Field("materials", &CharacterData::materials)
        .Field("character", &CharacterData::character);
  }
};
