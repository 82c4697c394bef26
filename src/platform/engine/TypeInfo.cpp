/*
 * Looks up a type's reflected fields and methods by exact name, scanning in list order; an unknown
 * name gives null.
 */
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

}  // namespace eng
