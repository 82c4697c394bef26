#pragma once

// An object of the level that an actor can use (a door, a switch).
class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void Interact() = 0;
};
