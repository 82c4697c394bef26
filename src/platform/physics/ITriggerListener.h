#pragma once

#include "engine/Counted.h"

namespace eng {

class Collider;

// Implemented by components that want to hear about trigger overlaps. After each physics step the
// enabled, active components of both colliders' objects (and of their bodies' objects) are called
// for every pair that began, kept or ended overlapping, where at least one collider is a trigger
// and at least one has a body (kinematic bodies count). `other` is the collider of the other side.
// A pair that ends because a collider left the world ends without an exit call. The world does
// not even look for the overlaps of a pair while no listener sits on its objects, so the first
// listener to come to one hears an enter for an overlap under way.
class ITriggerListener : public Counted<ITriggerListener> {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace eng
