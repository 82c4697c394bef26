#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace eng {

// Bullet's broadphase of two box trees (moving and resting objects), with a wider fattening
// margin for the boxes of static and kinematic objects. Those are placed by the world, most of
// them a person's limbs following an animation: a few centimetres a frame took each limb out of
// Bullet's five-centimetre margin nearly every frame, and every time out costs a move in the tree
// and a search of both trees for new pairs. The wider box lasts several frames. Dynamic bodies
// keep Bullet's margin, as their boxes make the pairs the step tests.
// Velocity prediction is not used.
class Broadphase : public btDbvtBroadphase {
 public:
  explicit Broadphase(btScalar placedMargin) : placedMargin_(placedMargin) {}

  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  // Pairs the proxy with every leaf of the tree whose box meets its own.
  void FindPairs(const btDbvt& tree, btDbvtProxy& proxy);

  btScalar placedMargin_;
  std::vector<const btDbvtNode*> stack_;  // reused by every search
};

}  // namespace eng
