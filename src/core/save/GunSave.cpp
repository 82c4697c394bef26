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
  // Compared in 64 bits: a list can never be negative long, whatever `required` is.
  return static_cast<int64_t>(unlocked_parts.size()) >= required;
}

void GunSave::UnlockPart(int index) {
  unlocked_parts.push_back(index);
}

std::set<int> GunSave::GetSkins() const {
  return std::set<int>(skins.begin(), skins.end());
}

std::string GunSave::ToString() const {
  return fmt::format("Gun {} Unlocked: {}", eng::EnumReflection::NameOrNumber(type),
                     unlocked ? "True" : "False");
}
