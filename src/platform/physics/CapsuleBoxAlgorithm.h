#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace eng {

// Contacts between a capsule and a box, worked out in closed form in the box's frame: each end
// of the capsule's segment that reaches the box gives a point, and so does the segment's deepest
// point between them when it is deeper than both (a limb lying across an edge). Bullet would
// run its general convex search for every such pair, a step at a time, and find one point a
// step; a capsule lying on a face gets both of its ends at once here, so it rests at once.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // Makes the algorithm for either order of the two shapes.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  ~CapsuleBoxAlgorithm() override;
  CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
  CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& info, btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace eng
