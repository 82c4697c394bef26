/*
 * Parses the remote list of epic guns, drops the entries that cannot be prizes and picks the next
 * gun to offer. List order is offering order, so the filtering keeps it. The search reads the
 * arsenal and the registry afresh on each call.
 */
#include "meta/EpicGunTable.h"

#include <algorithm>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/Arsenal.h"
#include "engine/EnumReflection.h"
#include "engine/Log.h"

std::optional<EpicGunTable> EpicGunTable::Read(std::string_view text) {
  std::optional<EpicGunTable> read;
  // The callback has to run before ParseJson returns: it writes to a local by reference, and
  // `read` is tested right after.
  Var::ParseJson<EpicGunTable>(text, [&read](bool ok, std::optional<EpicGunTable> table) {
    if (ok) read = std::move(table);
  });
  if (!read) {
    eng::Log::Error("Could not parse gun table!");
    return std::nullopt;
  }
  std::vector<Entry>& entries = read->data;
  for (const Entry& entry : entries) {
    if (entry.requirement < 1)
      eng::Log::Warning("The epic gun {} asks for {} parts; it is left out of the table",
                        eng::EnumReflection::NameOrNumber(entry.gun), entry.requirement);
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const Entry& entry) { return entry.requirement < 1; }),
                entries.end());
  return read;
}

const EpicGunTable::Entry* EpicGunTable::NextPrize(const Arsenal& arsenal) const {
  const GameResources* resources = The::Resources.Get();
  for (const Entry& entry : data) {
    if (arsenal.IsUnlocked(entry.gun)) continue;
    if (resources == nullptr || resources->GetGunData(entry.gun) == nullptr) continue;
    // Points into `data`, so it holds only while this table lives unchanged.
    return &entry;
  }
  return nullptr;
}
