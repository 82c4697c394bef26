#pragma once

#include "engine/Behaviour.h"

// Test characters for a developer, on the level controller: enemies dressed in the registry's
// default design, spawned at random general exits of the loaded level.
class EditorTools : public eng::Behaviour {
  ENG_OBJECT(EditorTools, eng::Behaviour)

 public:
  int peepsToAdd = 1;

  // peepsToAdd enemies, each at a uniformly random exit of the first points-of-interest set
  // below this object (several may share one). Without an exit, or without the registry's
  // character template, nobody is spawned and the reason is logged.
  void AddPeeps();
  void AddPeeps(int count);

  static void Reflect(eng::TypeBuilder<EditorTools>& t);
};
