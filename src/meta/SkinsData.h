#pragma once

#include <vector>

#include "anim/Texture.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"

// The skin textures of one gun. A skin number is an index into `skins`, taken modulo their count;
// skin 0 is the look the gun starts with.
class SkinsData : public eng::Asset {
  ENG_OBJECT(SkinsData, eng::Asset)

 public:
  std::vector<eng::AssetRef<eng::Texture>> skins;

  static void Reflect(eng::TypeBuilder<SkinsData>& t) { t.Field("skins", &SkinsData::skins); }
};
