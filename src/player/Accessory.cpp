/*
 * Switches a worn item between riding its bone and falling as a physical body, through the Hold
 * and Release helpers. Awake looks up the body and collider before it calls InitColliders, and
 * OnDrop works on that same pair.
 */
#include "player/Accessory.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

ENG_REGISTER(Accessory);

void Accessory::Awake() {
  _rb = GetComponent<eng::Rigidbody>();
  _collider = GetComponentInChildren<eng::Collider>(true);
  InitColliders();
}

void Accessory::InitColliders() {
  Hold(_rb.Get(), _collider.Get(), enableColliders);
}

void Accessory::OnDrop() {
  eng::Rigidbody* body = _rb.Get();
  if (!dropOnRagdoll || body == nullptr) return;
  // Release comes before the impulses: a body still held kinematic would not respond to them.
  Release(*GetTransform(), *body, _collider.Get());
  body->AddRelativeTorque(torque, eng::ForceMode::Impulse);
  body->AddForce(force, eng::ForceMode::Impulse);
}

void Accessory::OnHit(const ProjectileHitData&) {}

eng::Transform* Accessory::GetTarget() {
  return GetTransform();
}

void Accessory::AddRigidBody() {
  // A body already present is reused, so running this twice adds no second one.
  eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
  if (body == nullptr) body = GetGameObject()->AddComponent<eng::Rigidbody>();
  Hold(body, nullptr, false);
  _rb = body;
}

bool Accessory::HasPhysics() const {
  return GetComponent<eng::Rigidbody>() != nullptr &&
         GetComponentInChildren<eng::Collider>(true) != nullptr;
}
