#pragma once

#include "engine/Behaviour.h"

// The component on "[TelvKit]", the publisher services' persistent object: the services' timed
// work runs as its routines. TelvKit::init creates it; nothing else should.
class TelvKitBehaviour : public eng::Behaviour {
  ENG_OBJECT(TelvKitBehaviour, eng::Behaviour)

 public:
  static constexpr const char* kObjectName = "[TelvKit]";

  static void Reflect(eng::TypeBuilder<TelvKitBehaviour>&) {}
};
