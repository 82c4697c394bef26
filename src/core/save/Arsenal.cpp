/*
 * Keeps the save's guns, its attachments with their levels, and the gun selected for each
 * category. Having an entry and being unlocked are separate: CheckGun only makes sure of an entry,
 * while UnlockGun also marks it, grants the gun's initial attachments and selects it. Lookups
 * return pointers into the vectors, so adding an entry can invalidate them.
 */
#include "core/save/Arsenal.h"

#include <algorithm>

#include "core/save/SaveCounter.h"
#include "player/GunData.h"

namespace {

// The deduced pointer follows the constness of the list, so both GetGunData overloads can share
// this search.
template <class List, class Pred>
auto* FindFirst(List& list, Pred pred) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

bool Arsenal::HasGun(Gun::Type type) const {
  return GetGunData(type) != nullptr;
}

bool Arsenal::IsUnlocked(Gun::Type type) const {
  const GunSave* gun = GetGunData(type);
  return gun != nullptr && gun->unlocked;
}

void Arsenal::CheckGun(const GunData& data) {
  // An existing entry is left as it is, so repeated calls neither duplicate a gun nor reset its
  // attachments.
  if (HasGun(data.type)) return;
  GunSave gun;
  gun.type = data.type;
  gun.attachments = data.initialSlots;
  guns.push_back(std::move(gun));
}

void Arsenal::UnlockGun(Gun::Type type, const GunData& data) {
  if (GunSave* gun = GetGunData(type)) {
    // Leaving here keeps the current selection: unlocking a gun a second time does not select it
    // again.
    if (gun->unlocked) return;
    gun->unlocked = true;
  } else {
    GunSave added;
    added.unlocked = true;
    added.type = type;
    added.attachments = data.initialSlots;
    guns.push_back(std::move(added));
  }
  for (const std::string& id : data.initialSlots)
    UnlockAttachment(id);
  SelectGunForCategory(data.category, type);
}

void Arsenal::UnlockAttachment(const std::string& id) {
  // An attachment already held keeps its level: one at level 3 stays at 3 when another gun brings
  // the same id.
  if (!HasAttachment(id)) attachments.push_back(AttachmentSave{id, 0});
}

GunSave* Arsenal::GetGunData(Gun::Type type) {
  return FindFirst(guns, [type](const GunSave& g) { return g.type == type; });
}

const GunSave* Arsenal::GetGunData(Gun::Type type) const {
  return FindFirst(guns, [type](const GunSave& g) { return g.type == type; });
}

void Arsenal::SelectGunForCategory(Gun::Category category, Gun::Type type) {
  selected_guns.Set(category, type);
}

Gun::Type Arsenal::DefaultGun(Gun::Category category) {
  switch (category) {
    case Gun::Category::Assault:
      return Gun::Type::M4A1;
    case Gun::Category::Explosive:
      return Gun::Type::Bazooka;
    default:
      return Gun::Type::AWP;
  }
}

Gun::Type Arsenal::GetSelectedGun(Gun::Category category) {
  // The first request for a category writes its default into the selection, which is why this
  // method is not const.
  if (!selected_guns.ContainsKey(category)) selected_guns.Set(category, DefaultGun(category));
  return selected_guns[category];
}

bool Arsenal::HasAttachment(const std::string& id) const {
  return std::any_of(attachments.begin(), attachments.end(),
                     [&id](const AttachmentSave& a) { return a.id == id; });
}

AttachmentSave* Arsenal::GetAttachment(const std::string& id) {
  return FindFirst(attachments, [&id](const AttachmentSave& a) { return a.id == id; });
}

void Arsenal::UpgradeAttachment(const std::string& id, int step) {
  AttachmentSave* attachment = GetAttachment(id);
  // An id that is not held is ignored, not added, so UnlockAttachment has to come first.
  if (attachment == nullptr) return;
  SaveCounter::Add(attachment->level, step);
}

int Arsenal::GetAttachmentLevel(const std::string& id) const {
  const AttachmentSave* attachment =
      FindFirst(attachments, [&id](const AttachmentSave& a) { return a.id == id; });
  // -1 tells an attachment that is not held from one held at level 0.
  return attachment == nullptr ? -1 : attachment->level;
}

bool Arsenal::CanUseUpgrade(Gun::Type type, const std::string& id) const {
  const GunSave* gun = GetGunData(type);
  // Looks in the gun's own list, not among the held attachments, and does not ask whether the gun
  // is unlocked.
  return gun != nullptr &&
         std::find(gun->attachments.begin(), gun->attachments.end(), id) != gun->attachments.end();
}
