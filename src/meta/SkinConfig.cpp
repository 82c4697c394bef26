#include "meta/SkinConfig.h"

#include <algorithm>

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
