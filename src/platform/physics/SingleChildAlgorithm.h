#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;
class btCompoundShape;

namespace eng {

// Contacts of a body whose compound holds one shape (a limb is one capsule or box): Bullet's
// compound algorithms keep a tree of child boxes and a table of child pairs for it, and walk
// them every step. This makes the same tests in the same order on the one child (the tree's
// one box against the other side's, then the children's world boxes), keeps the child pair's
// algorithm as long as Bullet would, and so gives the same contacts bit for bit. A pair with a
// compound of several shapes gets Bullet's own algorithm.
// Registered for contact points only, where Bullet's closest-point reach is zero.
class SingleChildAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    // Bullet's algorithms come from here for compounds of several shapes.
    explicit CreateFunc(btCollisionConfiguration& configuration) : configuration(configuration) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionConfiguration& configuration;
  };

  // `swapped` when only the second body is a compound.
  SingleChildAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       bool swapped);
  ~SingleChildAlgorithm() override;
  SingleChildAlgorithm(const SingleChildAlgorithm&) = delete;
  SingleChildAlgorithm& operator=(const SingleChildAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& info, btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  // Bullet refreshes the child pair's contact points before it tests the pair again.
  void RefreshChild(btManifoldResult& result);
  // One compound against a shape that is not one.
  void CollideOne(const btCollisionObjectWrapper& compound, const btCollisionObjectWrapper& other,
                  const btDispatcherInfo& info, btManifoldResult& result);
  // Two compounds of one shape each.
  void CollideBoth(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                   const btDispatcherInfo& info, btManifoldResult& result);
  void DropChild();

  bool swapped_ = false;
  bool both_ = false;
  // The child pair's algorithm while the children's boxes overlap.
  btCollisionAlgorithm* child_ = nullptr;
  btManifoldArray manifolds_;
};

}  // namespace eng
