#pragma once

#include <cstdint>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/SerializableMap.h"
#include "engine/Template.h"
#include "meta/Upgrade.h"

// An attachment of the old save format, before attachments had ids. Kept so that old saves can
// still be read and converted; the game makes none.
class AttachmentData : public eng::Asset {
  ENG_OBJECT(AttachmentData, eng::Asset)

 public:
  // The old attachment kinds, as stored in old saves.
  enum class Type : int32_t {
    None = 0,
    AWP_Scope = 1000,
    BetterScope = 1001,
    AWP_Silencer = 2000,
    BetterSilencer = 2001,
    AWP_Reload = 3000,
    AWP_Mag = 4000,
    AWP_Mag_4 = 4001,
    AWP_Mag_5 = 4002,
    AWP_Mag_6 = 4003,
    AWP_Damage = 5000,
    AWP_Stability = 6000,
    AWP_Delay = 7000,
  };

  Type type = Type::None;
  eng::AssetRef<eng::Template> prefab;
  float min = 0;
  float max = 0;
  Upgrade upgrade;

  static void Reflect(eng::TypeBuilder<AttachmentData>& t) {
    t.Field("type", &AttachmentData::type)
        .Field("prefab", &AttachmentData::prefab)
        .Field("min", &AttachmentData::min)
        .Field("max", &AttachmentData::max)
        .Field("upgrade", &AttachmentData::upgrade);
  }
};

// The attachment kinds an old gun record had in each stat slot.
using AttachmentSlot = eng::SerializableMap<Upgrade::Type, AttachmentData::Type>;
