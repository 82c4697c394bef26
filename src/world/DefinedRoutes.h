#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "world/Route.h"

// Routes authored on a level; nothing reads them while it runs.
class DefinedRoutes : public eng::Behaviour {
  ENG_OBJECT(DefinedRoutes, eng::Behaviour)

 public:
  std::vector<Route> list;

  static void Reflect(eng::TypeBuilder<DefinedRoutes>& t) { t.Field("list", &DefinedRoutes::list); }
};
