#pragma once

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace eng {

// How a shape sits against a collider: whether they overlap, and, when they are apart, the gap
// between their surfaces and the nearest points of the shape's core (a sphere's centre, a
// capsule's axis) and of the collider.
struct Proximity {
  bool overlapping = false;
  bool known = false;
  btScalar gap = 0;
  btVector3 onShape{0, 0, 0};
  btVector3 onCollider{0, 0, 0};
};

// GJK alone, without the penetration depth a contact would need.
Proximity ConvexProximity(const btConvexShape& shape, const btTransform& frame,
                          const btConvexShape& target, const btTransform& targetFrame);

}  // namespace eng
