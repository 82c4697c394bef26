/*
 * Applies one entry's spin and push to a body.
 */
#include "world/FallPhysics.h"

#include "engine/Transform.h"
#include "physics/Rigidbody.h"

ENG_REGISTER(FallPhysics)

void FallPhysics::PlayPhysics(const eng::Transform& parent, eng::Rigidbody& body) const {
  const BonePhysics* entry = &affectAll;
  // The first matching name wins; later duplicates are ignored.
  for (const BonePhysics& bone : bones) {
    if (bone.boneName == body.Name()) {
      entry = &bone;
      break;
    }
  }
  // With parent right (1, 0, 0) and force 45 the torque is (45, 0, 0).
  const eng::Vector3 torque =
      entry->useBodyDirection ? parent.Right() * entry->torqueDirectionForce : entry->torque;
  body.AddTorque(torque, eng::ForceMode::Impulse);
  body.AddForce(entry->force, eng::ForceMode::Impulse);
}
