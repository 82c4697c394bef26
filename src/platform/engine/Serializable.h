#pragma once

#include "engine/Reflection.h"

namespace eng {

// Base of reflected objects that are not components: data assets and the elements of polymorphic
// lists. They are created by type name and read through their Reflect block.
class Serializable : public Object {
  ENG_OBJECT(Serializable, Object)

 public:
  static constexpr TypeKind kKind = TypeKind::Serializable;

 protected:
  Serializable() = default;
};

}  // namespace eng
