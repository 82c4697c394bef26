#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "physics/Rigidbody.h"

class btTypedConstraint;

namespace eng {

struct JointEntry;

// Ties the Rigidbody on its object to `connectedBody` (or, without one, to its place in the
// world): the two may not drift apart at the anchor, and may turn against each other only within
// the joint's limits. The joint's frame has `axis` as its x axis (the twist or hinge axis) and the
// joint's secondary axis as its y axis, both in the object's own axes; limits are angles in
// degrees about those axes, measured from the pose the two bodies had when the joint first joined
// the world.
//
// A joint is in the world while it is active and at least one of its bodies is dynamic and in the
// world; its fields are read each time it joins, and the rest pose is kept until it is disabled.
// The two bodies of a joint do not collide with each other unless `enableCollision` is set.
class Joint : public Component {
  ENG_OBJECT(Joint, Component)

 public:
  ~Joint() override;

  // Empty: the joint holds its body to the world.
  Ref<Rigidbody> connectedBody;
  // Where the bodies meet, in the object's own space.
  Vector3 anchor;
  Vector3 axis = Vector3::right();
  bool enableCollision = false;

  // The rigid body on the joint's own object; null when it has none.
  Rigidbody* Body() const;
  // The joint is in the physics world now (after the last sync).
  bool InWorld() const;

  // The turn allowed about the frame's x, y and z axes: lower and upper angles in radians. A lower
  // limit above its upper one leaves that axis free.
  virtual void AngularLimits(Vector3& lower, Vector3& upper) const = 0;
  // The frame's y axis in the object's own axes (made square to `axis` by the world).
  virtual Vector3 SecondaryAxis() const { return Vector3::up(); }

  static void Reflect(TypeBuilder<Joint>& t) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("enableCollision", &Joint::enableCollision);
  }

 protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  JointEntry* entry_ = nullptr;
};

}  // namespace eng
