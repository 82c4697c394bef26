#pragma once

#include <vector>

#include "engine/Ref.h"
#include "player/IInteractable.h"
#include "world/BaseBehaviour.h"

// Sets level props (doors, barriers) moving; completes at once. A prop gone from the level is
// passed by.
class Interact : public BaseBehaviour {
  ENG_OBJECT(Interact, BaseBehaviour)

 public:
  std::vector<eng::Ref<IInteractable>> interactables;

  void StartNext(Actor& actor) override;
  bool IsCompleted() override { return done; }

  static void Reflect(eng::TypeBuilder<Interact>& t) {
    t.Field("interactables", &Interact::interactables);
  }
};
