#pragma once

#include "engine/Behaviour.h"

// Marks its object as the publisher services' consent screen: from its creation on, the object is
// active exactly while the consent screen is open. Place it on an active object; it hides itself
// at once when no consent screen is open.
class TelvKitGdprScreen : public eng::Behaviour {
  ENG_OBJECT(TelvKitGdprScreen, eng::Behaviour)

 public:
  void Awake() override;

  static void Reflect(eng::TypeBuilder<TelvKitGdprScreen>&) {}
};
