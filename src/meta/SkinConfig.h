#pragma once

#include <cstdint>
#include <vector>

#include "engine/Reflection.h"
#include "player/Gun.h"

// Which skins of which guns the two skin progress bars hand out, read from the remote text
// "skins_config": {"normal": [{"gun": 1001, "skins": [1, 2, 3]}, ...], "epic": [...]}, each gun's
// skins in the order they are handed out.
struct SkinConfig {
  struct Data {
    Gun::Type gun = Gun::Type::None;
    std::vector<int32_t> skins;

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("gun", &Data::gun).Field("skins", &Data::skins);
    }
  };

  std::vector<Data> normal;
  std::vector<Data> epic;

  // Drops the negative skins of every entry, logging each: a skin is an index into the gun's
  // textures, and the remote text may carry anything.
  void RejectNegativeSkins();
  // The chosen list has an entry for the gun.
  bool HasData(Gun::Type gun, bool isEpic) const;
  // The gun's first entry in the chosen list, or an empty entry (gun None, no skins).
  Data GetData(Gun::Type gun, bool isEpic) const;

  static void Reflect(eng::TypeBuilder<SkinConfig>& t) {
    t.Field("normal", &SkinConfig::normal).Field("epic", &SkinConfig::epic);
  }
};
