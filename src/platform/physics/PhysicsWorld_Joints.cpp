/*
 * Keeps Bullet constraints in step with the engine's joints. A joint is first only recorded and
 * the world marked dirty; a later update pass builds the constraint once the bodies it needs are
 * present. Detaching a body drops the constraint but keeps the record, so the joint can be built
 * again. Each built constraint is counted on the bodies it links, and dropping it takes those
 * counts back.
 */
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/BulletMath.h"
#include "physics/Joint.h"
#include "physics/JointConstraint.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace eng {
namespace {

// The joint's frame in world space: at the anchor, x along the axis, y along the secondary axis
// made square to it.
btTransform WorldFrame(const Joint& joint) {
  const Transform* t = joint.GetTransform();
  Vector3 x = joint.axis.Normalized();
  if (x == Vector3::zero()) x = Vector3::right();
  Vector3 y = Vector3::ProjectOnPlane(joint.SecondaryAxis(), x).Normalized();
  // When the secondary axis is parallel to x its projection is zero, so up takes its place; when x
  // itself is up, that is zero too and forward serves.
  if (y == Vector3::zero()) y = Vector3::ProjectOnPlane(Vector3::up(), x).Normalized();
  if (y == Vector3::zero()) y = Vector3::ProjectOnPlane(Vector3::forward(), x).Normalized();
  const Vector3 z = Vector3::Cross(x, y);
  // Bullet takes the matrix row by row, so x, y and z end up as its columns.
  const btMatrix3x3 local(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform frame(ToBullet(t->Rotation()) * [&] {
    btQuaternion q;
    local.getRotation(q);
    return q;
  }());
  frame.setOrigin(ToBullet(t->TransformPoint(joint.anchor)));
  return frame;
}

btTransform PoseOf(const Rigidbody& body) {
  const Transform* t = body.GetTransform();
  return ToBullet(t->Position(), t->Rotation());
}

}  // namespace

void PhysicsWorld::AddJoint(Joint& joint) {
  if (joint.entry_ != nullptr) return;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &joint;
  joint.entry_ = entry.get();
  joints_.push_back(std::move(entry));
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointEntry* entry = joint.entry_;
  if (entry == nullptr) return;
  if (entry->constraint) DropConstraint(*entry);
  joint.entry_ = nullptr;
  // This destroys the entry, so the joint's pointer to it is cleared first.
  std::erase_if(joints_, [entry](const auto& j) { return j.get() == entry; });
}

void PhysicsWorld::DetachJoints(const BodyEntry& body) {
  for (auto& entry : joints_) {
    if (!entry->constraint || (entry->own != &body && entry->connected != &body)) continue;
    DropConstraint(*entry);
    jointsDirty_ = true;
  }
}

void PhysicsWorld::DropConstraint(JointEntry& entry) {
  // Bullet holds a plain pointer, so the constraint leaves the world before it is freed.
  Dynamics().removeConstraint(entry.constraint.get());
  entry.constraint.reset();
  // What the joint held up may fall now, asleep or not.
  for (BodyEntry* body : {entry.own, entry.connected}) {
    if (body != nullptr && !body->rigidbody->IsKinematic()) Wake(*body);
  }
  --entry.own->joints;
  if (entry.connected != nullptr) --entry.connected->joints;
  entry.own = nullptr;
  entry.connected = nullptr;
}

void PhysicsWorld::UpdateJoints() {
  // Joints that cannot be built yet keep a null constraint and are tried again on the next call.
  jointsDirty_ = false;
  for (auto& entry : joints_) {
    if (!entry->constraint) BuildJoint(*entry);
  }
}

void PhysicsWorld::BuildJoint(JointEntry& entry) {
  const Joint& joint = *entry.joint;
  const Rigidbody* own = joint.Body();
  if (own == nullptr || own->entry_ == nullptr || !own->entry_->body) return;
  const Rigidbody* connected = joint.connectedBody.Get();
  // A connected body that is gone (or out of the world) holds nothing; only an unset one means
  // the world.
  if (joint.connectedBody.Serial() != 0 &&
      (connected == nullptr || connected->entry_ == nullptr || !connected->entry_->body))
    return;
  const bool ownMoves = !own->IsKinematic();
  const bool connectedMoves = connected != nullptr && !connected->IsKinematic();
  if (!ownMoves && !connectedMoves) return;

  // Taken at the first build only, so a rebuild restores the original relation. Unrotated, a body
  // at x = 2 with its anchor at 3 keeps offset 1, even if rebuilt at x = 5.
  if (!entry.framesKnown) {
    const btTransform world = WorldFrame(joint);
    entry.frameOwn = PoseOf(*own).inverse() * world;
    entry.frameConnected = connected != nullptr ? PoseOf(*connected).inverse() * world : world;
    entry.framesKnown = true;
  }
  BodyEntry& ownEntry = *own->entry_;
  btRigidBody& connectedBody =
      connected != nullptr ? *connected->entry_->body : btTypedConstraint::getFixedBody();
  // Stored frames are relative to the body's transform, but Bullet's are relative to the centre of
  // mass: offset 1 with the centre at 0.5 becomes 0.5.
  const btTransform connectedFrame =
      connected != nullptr ? connected->entry_->centerOfMass.inverse() * entry.frameConnected
                           : entry.frameConnected;
  Vector3 lower;
  Vector3 upper;
  joint.AngularLimits(lower, upper);
  auto constraint = std::make_unique<JointConstraint>(
      connectedBody, *ownEntry.body, connectedFrame,
      ownEntry.centerOfMass.inverse() * entry.frameOwn, ToBullet(lower), ToBullet(upper));
  // Bullet's flag turns collisions between the linked bodies off, hence the negation.
  Dynamics().addConstraint(constraint.get(), !joint.enableCollision);
  entry.constraint = std::move(constraint);
  entry.own = &ownEntry;
  entry.connected = connected != nullptr ? connected->entry_ : nullptr;
  ++ownEntry.joints;
  if (entry.connected != nullptr) ++entry.connected->joints;
  if (ownMoves) Wake(ownEntry);
  if (connectedMoves) Wake(*connected->entry_);
}

}  // namespace eng
