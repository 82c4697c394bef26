#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/Reflection.h"
#include "world/PointOfInterest.h"

// Level-editing data: a kind of destination paired with a point.
struct Route {
  enum class Type : int32_t { Escape = 0, Cover = 1 };

  Type type = Type::Escape;
  bool findClosest = true;
  eng::Ref<PointOfInterest> target;

  // A point is given and is of the route's kind (an exit to escape, a cover to hide).
  bool Validate(const PointOfInterest* point) const;
  bool IsCorrecType(const PointOfInterest* point) const;

  static void Reflect(eng::TypeBuilder<Route>& t) {
    t.Field("type", &Route::type)
        .Field("findClosest", &Route::findClosest)
        .Field("target", &Route::target);
  }
};
