#pragma once

#include <string>
#include <vector>

#include "core/save/GunSave.h"
#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "player/Gun.h"

class GunData;

// An owned attachment and how far it is upgraded (0 = owned, not yet upgraded).
struct AttachmentSave {
  std::string id;
  int level = 0;

  bool operator==(const AttachmentSave&) const = default;

  static void Reflect(eng::TypeBuilder<AttachmentSave>& t) {
    t.Field("id", &AttachmentSave::id).Field("level", &AttachmentSave::level);
  }
};

// The gun inventory inside the saved game: the selected gun per category, one record per gun,
// the owned attachments with their levels, and the epic-gun parts not yet spent.
//
// The operations change the record in place and never save; the caller saves when it wants the
// change kept. Lookups scan in list order and the first match wins; ids compare exactly
// (case-sensitive). An id fitted to a gun (GunSave::attachments) says which stats the gun can
// take; an AttachmentSave says the player owns that attachment and how far it is upgraded.
struct Arsenal {
  using GunMap = eng::SerializableMap<Gun::Category, Gun::Type>;

  GunMap selected_guns;
  // In the order the guns were added; the load adds a locked record for every gun without one.
  std::vector<GunSave> guns;
  std::vector<AttachmentSave> attachments;
  int epic_parts = 0;

  bool HasGun(Gun::Type type) const;
  // A record of the type exists and is unlocked.
  bool IsUnlocked(Gun::Type type) const;
  // Adds a locked record with the data's initial attachments fitted when the gun has none. Owns
  // nothing yet: those attachments read level -1 until the gun is unlocked.
  void CheckGun(const GunData& data);
  // Unlocks the gun, owns its initial attachments (level 0, owned ones keep their level) and
  // selects it for the data's category. A gun already unlocked changes nothing, selection
  // included; an existing record keeps its fitted attachments.
  void UnlockGun(Gun::Type type, const GunData& data);
  // Owns the attachment at level 0 unless it is owned.
  void UnlockAttachment(const std::string& id);
  // The first record of the type; null when none.
  GunSave* GetGunData(Gun::Type type);
  const GunSave* GetGunData(Gun::Type type) const;
  void SelectGunForCategory(Gun::Category category, Gun::Type type);
  // The gun a category starts with: Assault gives M4A1, Explosive gives Bazooka, anything else
  // AWP.
  static Gun::Type DefaultGun(Gun::Category category);
  // The selected gun; a category without one first gets its default gun stored, even when that
  // gun is locked or has no record.
  Gun::Type GetSelectedGun(Gun::Category category);
  bool HasAttachment(const std::string& id) const;
  // Null when the attachment is not owned.
  AttachmentSave* GetAttachment(const std::string& id);
  // Adds `step` to an owned attachment's level (no upper bound: callers compare with the
  // attachment's levels first; a sum stops at the int limits); nothing when it is not owned.
  void UpgradeAttachment(const std::string& id, int step);
  // The owned level; -1 when not owned.
  int GetAttachmentLevel(const std::string& id) const;
  // The gun's record has the id fitted; false when the gun has no record.
  bool CanUseUpgrade(Gun::Type type, const std::string& id) const;

  bool operator==(const Arsenal&) const = default;

  static void Reflect(eng::TypeBuilder<Arsenal>& t) {
    t.Field("selected_guns", &Arsenal::selected_guns)
        .Field("guns", &Arsenal::guns)
        .Field("attachments", &Arsenal::attachments)
        .Field("epic_parts", &Arsenal::epic_parts);
  }
};
