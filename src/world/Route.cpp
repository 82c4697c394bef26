/*
 * Checks a point against the route's kind by its runtime type: Escape takes exits, Cover takes
 * covers, and null or an unlisted kind fails.
 */
#include "world/Route.h"

#include "world/CoverPoint.h"
#include "world/DefinedRoutes.h"
#include "world/ExitPoint.h"

ENG_REGISTER(DefinedRoutes)

bool Route::Validate(const PointOfInterest* point) const {
  return point != nullptr && IsCorrecType(point);
}

bool Route::IsCorrecType(const PointOfInterest* point) const {
  switch (type) {
    case Type::Escape:
      return dynamic_cast<const ExitPoint*>(point) != nullptr;
    case Type::Cover:
      return dynamic_cast<const CoverPoint*>(point) != nullptr;
  }
  return false;
}
