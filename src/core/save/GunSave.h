#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"
#include "player/Gun.h"

// One gun of the arsenal inside the saved game: whether it is owned, what is fitted to it, its
// skins and the epic-gun parts collected for it.
struct GunSave {
  bool unlocked = false;
  Gun::Type type = Gun::Type::None;
  // Attachment ids fitted to this gun.
  std::vector<std::string> attachments;
  // Skin ids owned for this gun.
  std::vector<int> skins;
  int selected_skin = 0;
  // Gun part indexes collected in the chest room. An older or edited save may list a part twice;
  // a part counts once however often it is listed.
  std::vector<int> unlocked_parts;

  // Appends `id` unless it is fitted already.
  void AddAttachment(std::string_view id);
  // Removes the first entry equal to `id` (exact comparison); nothing when absent.
  void RemoveAttachment(std::string_view id);
  // At least `required` distinct parts are collected.
  bool IsWeaponUnlocked(int required) const;
  // The distinct parts collected among the indexes 0 to total - 1.
  int CountParts(int total) const;
  bool HasPart(int index) const;
  // Appends `index` unless it is collected already.
  void UnlockPart(int index);
  // A new set of the owned skin ids.
  std::set<int> GetSkins() const;
  // "Gun AWP Unlocked: True"; a type without a name shows its number.
  std::string ToString() const;

  bool operator==(const GunSave&) const = default;

  static void Reflect(eng::TypeBuilder<GunSave>& t) {
    t.Field("unlocked", &GunSave::unlocked)
        .Field("type", &GunSave::type)
        .Field("attachments", &GunSave::attachments)
        .Field("skins", &GunSave::skins)
        .Field("selected_skin", &GunSave::selected_skin)
        .Field("unlocked_parts", &GunSave::unlocked_parts);
  }
};
