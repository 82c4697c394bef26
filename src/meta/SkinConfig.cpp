/*
 * Looks up a gun's skins in one of two lists and strips negative skin numbers from both. The
 * lookups share one linear search, so if a gun is listed twice its first entry wins.
 */
#include "meta/SkinConfig.h"

#include <algorithm>

#include "engine/EnumReflection.h"
#include "engine/Log.h"

namespace {

const SkinConfig::Data* Find(const std::vector<SkinConfig::Data>& list, Gun::Type gun) {
  auto it = std::find_if(list.begin(), list.end(),
                         [gun](const SkinConfig::Data& d) { return d.gun == gun; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

bool SkinConfig::HasData(Gun::Type gun, bool isEpic) const {
  return Find(isEpic ? epic : normal, gun) != nullptr;
}

SkinConfig::Data SkinConfig::GetData(Gun::Type gun, bool isEpic) const {
  const Data* data = Find(isEpic ? epic : normal, gun);
  return data == nullptr ? Data{} : *data;
}

void SkinConfig::RejectNegativeSkins() {
  for (std::vector<Data>* list : {&normal, &epic}) {
    // An entry that loses all its skins stays in its list, so HasData still answers true for it.
    for (Data& entry : *list) {
      std::erase_if(entry.skins, [&entry](int32_t skin) {
        if (skin >= 0) return false;
        eng::Log::Warning("skins_config: the skin {} of {} is not a skin; it is left out", skin,
                          eng::EnumReflection::NameOrNumber(entry.gun));
        return true;
      });
    }
  }
}
