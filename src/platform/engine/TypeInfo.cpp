#include "engine/TypeInfo.h"

namespace eng {

const FieldInfo* TypeInfo::FindField(std::string_view key) const {
  for (const FieldInfo& f : fields) {
    if (f.name == key) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view key) const {
  for (const MethodInfo& m : methods) {
    if (m.name == key) return &m;
  }
  return nullptr;
}

bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace eng
