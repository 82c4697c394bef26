#pragma once

#include "engine/Counted.h"
#include "physics/Collision.h"

namespace eng {

// Implemented by components that want to hear about solid contacts. After each physics step the
// enabled, active components of both colliders' objects (and of their bodies' objects) are called
// for every pair of colliders that started touching, still touch, or stopped touching. Contacts
// need at least one non-kinematic body in the pair. A pair that ends because a collider left the
// world (disabled, deactivated, destroyed) ends without an exit call. The world keeps no record
// of a pair while no listener sits on its objects, so the first listener to come to one hears an
// enter for a contact under way.
class ICollisionListener : public Counted<ICollisionListener> {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace eng
