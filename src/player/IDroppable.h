#pragma once

// Something a character holds or wears that falls when the character goes ragdoll.
class IDroppable {
 public:
  virtual ~IDroppable() = default;
  // Held: its physics stays out of the way.
  virtual void InitColliders() = 0;
  // Let go: it falls on its own.
  virtual void OnDrop() = 0;
};
