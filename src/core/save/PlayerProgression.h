#pragma once

#include <vector>

#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "meta/AttachmentData.h"
#include "player/Gun.h"

// A gun as saves written before the arsenal kept it.
struct WeaponSave {
  Gun::Type type = Gun::Type::None;
  bool unlocked = false;
  AttachmentSlot slots;

  bool operator==(const WeaponSave&) const = default;

  static void Reflect(eng::TypeBuilder<WeaponSave>& t) {
    t.Field("type", &WeaponSave::type)
        .Field("unlocked", &WeaponSave::unlocked)
        .Field("slots", &WeaponSave::slots);
  }
};

// The progression of saves written before the arsenal: read only, so that loading can convert
// its attachment levels into the arsenal.
struct PlayerProgression {
  // Level per old attachment kind.
  using AttachmentSave = eng::SerializableMap<AttachmentData::Type, int>;

  std::vector<WeaponSave> weapons;
  AttachmentSave attachments;

  bool operator==(const PlayerProgression&) const = default;

  static void Reflect(eng::TypeBuilder<PlayerProgression>& t) {
    t.Field("weapons", &PlayerProgression::weapons)
        .Field("attachments", &PlayerProgression::attachments);
  }
};
