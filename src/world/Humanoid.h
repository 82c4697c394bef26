#pragma once

#include "world/Actor.h"
#include "world/Health.h"

// A person with a body that can be hit: the character's body parts are its hit boxes. For now it
// holds the person's hit points and marks a person's body, so arrows stick in it and bullet holes
// stay off it; hits, damage and death grow here.
class Humanoid : public Actor {
  ENG_OBJECT(Humanoid, Actor)

 public:
  ::Health& GetHealth() { return _health; }
  const ::Health& GetHealth() const { return _health; }

 private:
  ::Health _health{100};
};
