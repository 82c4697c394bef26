#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace eng {

// A body's compound shape. Its box at a placement comes out float for float as Bullet's compound
// works it out, in a call the world's box pass can see into: the pass sets the boxes of every
// placed limb and moving body each step, and Bullet's path there is a chain of virtual calls
// (the margin alone is asked for three times) around a few dozen float operations.
class BodyShape : public btCompoundShape {
 public:
  void Box(const btTransform& placement, btVector3& lo, btVector3& hi) const {
    btVector3 half = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
    btVector3 center = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
    // Without children the local box is inside out, and Bullet's is a point at the origin.
    if (m_children.size() == 0) {
      half.setValue(0, 0, 0);
      center.setValue(0, 0, 0);
    }
    half += btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin);
    const btMatrix3x3 turn = placement.getBasis().absolute();
    const btVector3 at = placement(center);
    const btVector3 extent = half.dot3(turn[0], turn[1], turn[2]);
    lo = at - extent;
    hi = at + extent;
  }
};

}  // namespace eng
