/*
 * Switches a carried object between two physics states: Hold makes the body kinematic, so forces
 * and gravity don't move it, and Release detaches it before handing it to the simulation.
 */
#include "player/IDroppable.h"

#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

void IDroppable::Hold(eng::Rigidbody* body, eng::Collider* collider, bool colliderOn) {
  if (collider != nullptr) collider->SetEnabled(colliderOn);
  if (body != nullptr) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
}

void IDroppable::Release(eng::Transform& transform, eng::Rigidbody& body, eng::Collider* collider) {
  transform.SetParent(nullptr, true);
  if (collider != nullptr) collider->SetEnabled(true);
  body.SetIsKinematic(false);
  body.SetUseGravity(true);
}
