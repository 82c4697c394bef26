/*
 * Edits and queries one gun's record by linear search over its vectors. Adding looks for an equal
 * entry first, while counting goes through a temporary set, so repeats already in a loaded list do
 * not inflate the result.
 */
#include "core/save/GunSave.h"

#include "engine/EnumReflection.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

void GunSave::AddAttachment(std::string_view id) {
  if (std::find(attachments.begin(), attachments.end(), id) == attachments.end())
    attachments.emplace_back(id);
}

void GunSave::RemoveAttachment(std::string_view id) {
  const auto it = std::find(attachments.begin(), attachments.end(), id);
  if (it != attachments.end()) attachments.erase(it);
}

bool GunSave::IsWeaponUnlocked(int required) const {
  // Indexes of any value count here, unlike in CountParts: {0, 0, 9} meets a `required` of 2.
  const std::set<int> distinct(unlocked_parts.begin(), unlocked_parts.end());
  // Compared in 64 bits: a count can never be negative, whatever `required` is.
  return static_cast<int64_t>(distinct.size()) >= required;
}

int GunSave::CountParts(int total) const {
  std::set<int> distinct;
  for (const int part : unlocked_parts) {
    // With total 3, {0, 2, 2, 7} gives 2: the repeat collapses and 7 is out of range.
    if (part >= 0 && part < total) distinct.insert(part);
  }
  return static_cast<int>(distinct.size());
}

bool GunSave::HasPart(int index) const {
  return std::find(unlocked_parts.begin(), unlocked_parts.end(), index) != unlocked_parts.end();
}

void GunSave::UnlockPart(int index) {
  if (!HasPart(index)) unlocked_parts.push_back(index);
}

std::set<int> GunSave::GetSkins() const {
  return std::set<int>(skins.begin(), skins.end());
}

std::string GunSave::ToString() const {
  return fmt::format("Gun {} Unlocked: {}", eng::EnumReflection::NameOrNumber(type),
                     unlocked ? "True" : "False");
}
