#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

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

  // Sets the box of an object in the world from its shape's box as Bullet's world does without
  // continuous collision: grown by the contact threshold, and a moving object whose box is too big
  // to be real leaves the simulation instead. One direct call where Bullet's pass makes two
  // virtual ones.
  void SetObjectBox(btCollisionObject& object, btVector3 lo, btVector3 hi) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (object.isStaticObject() || (hi - lo).length2() < btScalar(1e12)) {
      Broadphase::setAabb(object.getBroadphaseHandle(), lo, hi, nullptr);
    } else {
      object.setActivationState(DISABLE_SIMULATION);
    }
  }

 private:
  // Pairs the proxy with every leaf of the tree whose box meets its own.
  void FindPairs(const btDbvt& tree, btDbvtProxy& proxy);

  btScalar placedMargin_;
  std::vector<const btDbvtNode*> stack_;  // reused by every search
};

}  // namespace eng
