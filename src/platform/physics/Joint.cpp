/*
 * Registers a joint with the physics world on enable and removes it on disable or, if it still has
 * an entry, on destruction.
 */
#include "physics/Joint.h"

#include "engine/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace eng {

ENG_REGISTER(Joint)

Joint::~Joint() {
  if (entry_ == nullptr) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(*this);
}

Rigidbody* Joint::Body() const {
  return GetComponent<Rigidbody>();
}

bool Joint::InWorld() const {
  if (entry_ == nullptr) return false;
  PhysicsWorld::Get().Refresh();
  // The earlier null test predates Refresh, so entry_ is tested afresh; an entry without a
  // constraint counts as outside the world.
  return entry_ != nullptr && entry_->constraint != nullptr;
}

void Joint::OnEnable() {
  PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(*this);
}

}  // namespace eng
