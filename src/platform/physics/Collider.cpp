/*
 * Links a collider to the physics world through `entry_`, which is null while the collider is not
 * in it. Enabling adds the collider; disabling or destroying removes it. Setters only mark the
 * entry dirty, and the queries refresh the world before they read the entry, so several changes
 * can share one sync.
 */
#include "physics/Collider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace eng {
namespace {

// The world as it stands now, with every change made since the last sync; null when the
// collider is not in it.
PhysicsWorld* SyncedWorldOf(const ColliderEntry* entry) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (entry == nullptr || world == nullptr) return nullptr;
  world->Refresh();
  return world;
}

}  // namespace

Collider::~Collider() {
  if (entry_ == nullptr) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // Unlike the centre, the trigger flag leaves the geometry version alone, since the shape's
  // dimensions stay the same.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (entry_ != nullptr) PhysicsWorld::Get().MarkDirty(*entry_);
}

void Collider::SetCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  GeometryChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The sync has to come first: `entry_->body` may be out of date until the refresh has run.
  if (SyncedWorldOf(entry_) == nullptr || entry_->body == nullptr) return nullptr;
  return entry_->body->rigidbody;
}

Bounds Collider::WorldBounds() const {
  const PhysicsWorld* world = SyncedWorldOf(entry_);
  if (world == nullptr || !entry_->shape)
    return Bounds(GetTransform()->Position(), Vector3::zero());
  return world->BoundsOf(*entry_);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
  const PhysicsWorld* world = SyncedWorldOf(entry_);
  if (world == nullptr) return point;
  return world->ClosestPoint(*entry_, point);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::SetLength(float& length, float value) {
  const float magnitude = std::abs(value);
  // The magnitude is compared, so setting -0.5 on a length of 0.5 changes nothing and marks
  // nothing dirty.
  if (magnitude == length) return;
  length = magnitude;
  GeometryChanged();
}

void Collider::GeometryChanged() {
  // The version grows even outside the world, where there is no entry to mark.
  ++geometryVersion_;
  if (entry_ != nullptr) PhysicsWorld::Get().MarkDirty(*entry_);
}

}  // namespace eng
