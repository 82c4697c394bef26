#pragma once

#include "engine/Behaviour.h"

// Base of the components on a spot that say how its character looks.
class CharacterDesigner : public eng::Behaviour {
  ENG_OBJECT(CharacterDesigner, eng::Behaviour)

 public:
  // The editor's check of the accessory choice; the base knows nothing to check.
  virtual bool IsValid() const { return false; }
  bool ValidatePredefined(bool value) const { return value; }
};
