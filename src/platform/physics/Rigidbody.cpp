/*
 * Holds a body's settings and carries pushes, velocities and placements to the Bullet body that
 * `entry_` leads to while the object is in the physics world. Settings are stored in fields, and
 * those that affect mass, freezing or kinematic state are also reported to the world. Pushes first
 * bring the world up to date through `DynamicBody`, then apply a Bullet force or impulse and wake
 * the body. Velocity calls reach the Bullet body directly, or fall back to stored fields when
 * there is none. Placement goes through the transform, except for kinematic moves, which leave a
 * target in the entry.
 */
#include "physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Rigidbody)

namespace {

constexpr float kMinMass = 1e-7f;

float NonNegative(float value) {
  // NaN and negative values become 0, so -2 gives 0 while 0.5 stays as it is.
  return std::isnan(value) ? 0.0f : std::max(0.0f, value);
}

// The inertia tensor in world axes times `v`: the torque that turns the body by `v` radians per
// second squared.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& v) {
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  // Bullet keeps the inertia as a diagonal in body axes, so `v` is turned into those axes, scaled
  // per component and turned back. For a body turned 90 degrees about z with inertia (1, 2, 3), v
  // = (1, 0, 0) becomes (0, -1, 0), then (0, -2, 0), and returns as (2, 0, 0).
  const btVector3 local = basis.transpose() * v;
  return basis * (local * body.getLocalInertia());
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (entry_ == nullptr) return;
  // `Current` may give null, in which case there is no world to leave.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

btRigidBody* Rigidbody::SyncedBody() const {
  if (entry_ == nullptr) return nullptr;
  PhysicsWorld::Get().Refresh();
  // Read after the refresh, and possibly null even with an entry, so callers test the result.
  return entry_->body.get();
}

btRigidBody* Rigidbody::DynamicBody() const {
  return isKinematic_ ? nullptr : SyncedBody();
}

void Rigidbody::SetMass(float mass) {
  // NaN keeps the previous mass; zero and negative values rise to the minimum, since Bullet treats
  // zero mass as a static body.
  mass_ = std::isnan(mass) ? mass_ : std::max(kMinMass, mass);
  if (entry_ != nullptr) PhysicsWorld::Get().MassChanged(*entry_);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = NonNegative(drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (entry_ != nullptr) PhysicsWorld::Get().MassChanged(*entry_);
  // A sleeping body would not respond to the new gravity setting until something else woke it.
  if (DynamicBody() != nullptr) PhysicsWorld::Get().Wake(*entry_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  velocity_ = Vector3::zero();
  angularVelocity_ = Vector3::zero();
  if (entry_ != nullptr) PhysicsWorld::Get().KinematicChanged(*entry_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (entry_ == nullptr) return;
  PhysicsWorld::Get().MassChanged(*entry_);
  if (btRigidBody* body = entry_->body.get()) {
    // A frozen axis has factor 0, which stops motion already under way: (3, 4, 0) with X frozen
    // becomes (0, 4, 0).
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    // A body let go moves at once, even one that had fallen asleep while held.
    if (!isKinematic_) PhysicsWorld::Get().Wake(*entry_);
  }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  // Only the limit is stored; a spin already above it stays until the next clamp.
  maxAngularVelocity_ = NonNegative(radiansPerSecond);
}

Vector3 Rigidbody::Velocity() const {
  if (entry_ != nullptr && entry_->body) return ToEngine(entry_->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity) || isKinematic_) return;
  btRigidBody* body = entry_ != nullptr ? entry_->body.get() : nullptr;
  if (body == nullptr) {
    velocity_ = velocity;
    return;
  }
  // Bullet's freeze factors act on forces only, so a set velocity is masked here.
  body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
  PhysicsWorld::Get().Wake(*entry_);
}

Vector3 Rigidbody::AngularVelocity() const {
  if (entry_ != nullptr && entry_->body) return ToEngine(entry_->body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  if (!IsFinite(radiansPerSecond) || isKinematic_) return;
  btRigidBody* body = entry_ != nullptr ? entry_->body.get() : nullptr;
  if (body == nullptr) {
    // Without a Bullet body the spin is limited at once, using the limit in force now, but frozen
    // axes are not masked.
    angularVelocity_ = Vector3::ClampMagnitude(radiansPerSecond, maxAngularVelocity_);
    return;
  }
  // Masking comes before clamping so that a frozen axis does not use up the limit. With X frozen
  // and a limit of 7, (10, 0, 5) becomes (0, 0, 5) and fits; limiting its length first would cut z
  // to about 3.1.
  body->setAngularVelocity(ToBullet(radiansPerSecond) * body->getAngularFactor());
  ClampSpin(*body, maxAngularVelocity_);
  PhysicsWorld::Get().Wake(*entry_);
}

Vector3 Rigidbody::Position() const {
  return GetTransform()->Position();
}

void Rigidbody::SetPosition(const Vector3& position) {
  // The world sees the moved transform at its next sync and teleports the body there.
  if (IsFinite(position)) GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
  return GetTransform()->Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  GetTransform()->SetRotation(rotation);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  if (const btRigidBody* body = SyncedBody()) return ToEngine(body->getCenterOfMassPosition());
  return Position();
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!IsFinite(position)) return;
  if (!isKinematic_ || SyncedBody() == nullptr) {
    SetPosition(position);
    return;
  }
  // One flag covers both halves of the target, so the first move call fills the other half with
  // the current placement. If `MoveRotation` came first, its rotation is kept. The test must
  // precede setting the flag.
  if (!entry_->hasMoveTarget) entry_->moveRotation = Rotation();
  entry_->hasMoveTarget = true;
  PhysicsWorld::Get().Moving(*entry_);
  entry_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!isKinematic_ || SyncedBody() == nullptr) {
    SetRotation(rotation);
    return;
  }
  // The mirror of `MovePosition`: a position already requested survives, otherwise the body stays
  // where it is while turning.
  if (!entry_->hasMoveTarget) entry_->movePosition = Position();
  entry_->hasMoveTarget = true;
  PhysicsWorld::Get().Moving(*entry_);
  entry_->moveRotation = rotation;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* body = DynamicBody();
  if (body == nullptr || !IsFinite(force)) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: 3 on a mass of 2 becomes a
      // force of 6, and 6 / 2 is 3 again.
      body->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->applyCentralImpulse(f * mass_);
      break;
  }
  PhysicsWorld::Get().Wake(*entry_);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* body = DynamicBody();
  if (body == nullptr || !IsFinite(force) || !IsFinite(position)) return;
  const btVector3 f = ToBullet(force);
  // Bullet expects an offset from the centre of mass, not a world point. With the centre at (1, 0,
  // 0), a force (3, 0, 0) at (1, 2, 0) has arm (0, 2, 0) and torque (0, 0, -6).
  const btVector3 arm = ToBullet(position) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass makes only the linear part independent of it; the resulting spin still
      // depends on the inertia.
      body->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(f * mass_, arm);
      break;
  }
  ClampSpin(*body, maxAngularVelocity_);
  PhysicsWorld::Get().Wake(*entry_);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* body = DynamicBody();
  if (body == nullptr || !IsFinite(torque)) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies torque by the inverse inertia, so this product cancels it and leaves `t`
      // as the angular acceleration.
      body->applyTorque(WorldInertiaTimes(*body, t));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity directly bypasses Bullet's freeze factor, so the added spin is masked
      // here.
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  ClampSpin(*body, maxAngularVelocity_);
  PhysicsWorld::Get().Wake(*entry_);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(Rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (DynamicBody() == nullptr || !IsFinite(position) || !std::isfinite(upwardsModifier)) return;
  const Vector3 center = WorldCenterOfMass();
  float share = 1;
  if (radius > 0) {
    const float distance = Vector3::Distance(center, position);
    // Leaving here also keeps the share from going negative, which would turn the push into a
    // pull.
    if (distance >= radius) return;
    // With force 100, radius 10 and distance 4, the share is 0.6 and the push is 60.
    share = 1 - distance / radius;
  }
  // Only the direction comes from the lowered point; the falloff uses the real one.
  const Vector3 from = position - Vector3::up() * upwardsModifier;
  Vector3 direction = (center - from).Normalized();
  // A centre that coincides with the lowered point gives no direction, so the push goes straight
  // up.
  if (direction == Vector3::zero()) direction = Vector3::up();
  AddForce(direction * (force * share), mode);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = SyncedBody();
  // A kinematic body is reported as awake whatever its Bullet state.
  return body != nullptr && !isKinematic_ && !body->isActive();
}

void Rigidbody::Sleep() {
  btRigidBody* body = DynamicBody();
  if (body == nullptr) return;
  // Velocities are cleared so that the body does not resume its old motion when woken.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // A non-null result also guarantees that `entry_` can be dereferenced; kinematic bodies and
  // those outside the world are left alone.
  if (DynamicBody() != nullptr) PhysicsWorld::Get().Wake(*entry_);
}

}  // namespace eng
