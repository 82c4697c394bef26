#pragma once

#include "engine/Behaviour.h"

// Base of the animations a button plays on its own.
class ButtonAnimation : public eng::Behaviour {
  ENG_OBJECT(ButtonAnimation, eng::Behaviour)

 public:
  virtual void Play() = 0;
};
