/*
 * Calls each prop in list order and completes without waiting.
 */
#include "world/Interact.h"

ENG_REGISTER(Interact)

void Interact::StartNext(Actor&) {
  for (const eng::Ref<IInteractable>& prop : interactables) {
    if (IInteractable* p = prop.Get()) p->Interact();
  }
  done = true;
}
