/*
 * Collides a pair whose compounds hold one child each by running the children's own algorithm
 * directly. The create function picks this class or Bullet's algorithm for a pair, and the
 * constructor settles which side is the compound, which decides the path each processCollision
 * takes. Both paths refresh the old contacts, compare boxes in a compound's frame, then compare
 * the children's world boxes, and run the child algorithm only when both tests pass. That
 * algorithm is owned here and survives from step to step, so its contacts persist, until the world
 * boxes part or this object is destroyed.
 */
#include "physics/SingleChildAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>
#include <new>

namespace eng {
namespace {

// The dispatcher's pool makes room for Bullet's compound algorithm, and takes this one's size on
// trust.
static_assert(sizeof(SingleChildAlgorithm) <= sizeof(btCompoundCollisionAlgorithm));

// The cast is unchecked, so ask isCompound() first. The tree must exist as well as the single
// child, because TreeBox reads the box at its root.
bool OneChild(const btCollisionShape& shape) {
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  return compound.getNumChildShapes() == 1 && compound.getDynamicAabbTree() != nullptr;
}

const btCompoundShape& CompoundOf(const btCollisionObjectWrapper& body) {
  return static_cast<const btCompoundShape&>(*body.getCollisionShape());
}

// The one child's box in its compound's frame, as the compound's tree holds it.
const btDbvtVolume& TreeBox(const btCompoundShape& compound) {
  return compound.getDynamicAabbTree()->m_root->volume;
}

}  // namespace

// At least one side must be a compound. The fallback is looked up in the configuration by the two
// shape types; asking the dispatcher instead could lead back to this function.
btCollisionAlgorithm* SingleChildAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  const btCollisionShape& shape0 = *body0->getCollisionShape();
  const btCollisionShape& shape1 = *body1->getCollisionShape();
  const bool compound0 = shape0.isCompound();
  const bool compound1 = shape1.isCompound();
  if ((compound0 && !OneChild(shape0)) || (compound1 && !OneChild(shape1))) {
    return configuration
        .getCollisionAlgorithmCreateFunc(shape0.getShapeType(), shape1.getShapeType())
        ->CreateCollisionAlgorithm(info, body0, body1);
  }
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SingleChildAlgorithm));
  // The object is built in memory of the dispatcher's pool. A box against a compound gives swapped
  // = true; two compounds give false, but both_ is then set and decides first.
  return new (memory) SingleChildAlgorithm(info, body0, body1, !compound0);
}

SingleChildAlgorithm::SingleChildAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      swapped_(swapped),
      both_(body0->getCollisionShape()->isCompound() && body1->getCollisionShape()->isCompound()) {}

// The child algorithm lives in the dispatcher's pool, so no destructor of a member would release
// it.
SingleChildAlgorithm::~SingleChildAlgorithm() {
  if (child_ != nullptr) DropChild();
}

void SingleChildAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info,
                                            btManifoldResult* result) {
  // Tested before swapped_, which is false for two compounds just as it is for a compound in first
  // place.
  if (both_) {
    CollideBoth(*body0, *body1, info, *result);
  } else if (swapped_) {
    CollideOne(*body1, *body0, info, *result);
  } else {
    CollideOne(*body0, *body1, info, *result);
  }
}

void SingleChildAlgorithm::RefreshChild(btManifoldResult& result) {
  if (child_ == nullptr) return;
  // Resizing to zero keeps the array's storage, so later steps gather manifolds without allocating
  // again.
  manifolds_.resize(0);
  child_->getAllContactManifolds(manifolds_);
  for (int i = 0; i < manifolds_.size(); ++i) {
    if (manifolds_[i]->getNumContacts() == 0) continue;
    // The result works on one manifold at a time. It is set back to null after each, so the child
    // algorithm starts with none left over from the refresh.
    result.setPersistentManifold(manifolds_[i]);
    result.refreshContactPoints();
    result.setPersistentManifold(nullptr);
  }
}

void SingleChildAlgorithm::CollideOne(const btCollisionObjectWrapper& compound,
                                      const btCollisionObjectWrapper& other,
                                      const btDispatcherInfo& info, btManifoldResult& result) {
  const btCompoundShape& shape = CompoundOf(compound);
  RefreshChild(result);
  const btTransform& world = compound.getWorldTransform();
  const btCollisionShape& otherShape = *other.getCollisionShape();
  btVector3 lo;
  btVector3 hi;
  // The other shape is measured in the compound's frame, where the tree's box lies. With no
  // rotation, a compound at x = 10 and a sphere of radius 0.5 at x = 12 give a box from 1.5 to 2.5
  // on x.
  otherShape.getAabb(world.inverse() * other.getWorldTransform(), lo, hi);
  const bool near = Intersect(TreeBox(shape), btDbvtVolume::FromMM(lo, hi));
  // Bullet tests the world boxes before it runs the child pair, and once more after it (nothing
  // moves between the two) to let go of the child pair's algorithm. Far apart, with no algorithm
  // to let go of, there is nothing to test.
  if (!near && child_ == nullptr) return;
  const btCollisionShape& child = *shape.getChildShape(0);
  const btTransform& childFrame = shape.getChildTransform(0);
  const btTransform childWorld = world * childFrame;
  btVector3 childLo;
  btVector3 childHi;
  child.getAabb(childWorld, childLo, childHi);
  btVector3 otherLo;
  btVector3 otherHi;
  otherShape.getAabb(other.getWorldTransform(), otherLo, otherHi);
  const bool overlap = TestAabbAgainstAabb2(childLo, childHi, otherLo, otherHi);
  if (near && overlap) {
    const btCollisionObjectWrapper childWrap(&compound, &child, compound.getCollisionObject(),
                                             childWorld, childFrame, -1, 0);
    // With no shared manifold passed in, the child algorithm makes and owns its own, which
    // getAllContactManifolds can then hand out.
    if (child_ == nullptr)
      child_ =
          m_dispatcher->findAlgorithm(&childWrap, &other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    // The result reads its two bodies in the pair's order, whichever side the compound is on.
    const bool first = result.getBody0Internal() == compound.getCollisionObject();
    const btCollisionObjectWrapper* kept = first ? result.getBody0Wrap() : result.getBody1Wrap();
    if (first) {
      result.setBody0Wrap(&childWrap);
      result.setShapeIdentifiersA(-1, 0);
    } else {
      result.setBody1Wrap(&childWrap);
      result.setShapeIdentifiersB(-1, 0);
    }
    child_->processCollision(&childWrap, &other, info, &result);
    // childWrap is a local and the result outlives this call, so the pair's own wrapper has to go
    // back in before returning.
    if (first) {
      result.setBody0Wrap(kept);
    } else {
      result.setBody1Wrap(kept);
    }
  }
  // The world boxes alone decide this. If they overlap while the boxes in the compound's frame do
  // not, the algorithm is not run this step but stays for the next one.
  if (child_ != nullptr && !overlap) DropChild();
}

void SingleChildAlgorithm::CollideBoth(const btCollisionObjectWrapper& body0,
                                       const btCollisionObjectWrapper& body1,
                                       const btDispatcherInfo& info, btManifoldResult& result) {
  const btCompoundShape& shape0 = CompoundOf(body0);
  const btCompoundShape& shape1 = CompoundOf(body1);
  RefreshChild(result);
  const btTransform& world0 = body0.getWorldTransform();
  const btTransform& world1 = body1.getWorldTransform();
  // The trees' boxes, the second's carried into the first's frame.
  const btTransform oneInZero = world0.inverse() * world1;
  const btDbvtVolume& box1 = TreeBox(shape1);
  btVector3 lo;
  btVector3 hi;
  // The result is the upright box around the turned one: half sizes of 1 turned 45 degrees about y
  // become about 1.41 on x and z. This can overlap where the children's world boxes do not, so
  // both tests are needed.
  btTransformAabb(box1.Mins(), box1.Maxs(), 0.f, oneInZero, lo, hi);
  const bool near = Intersect(TreeBox(shape0), btDbvtVolume::FromMM(lo, hi));
  if (!near && child_ == nullptr) return;
  const btCollisionShape& child0 = *shape0.getChildShape(0);
  const btCollisionShape& child1 = *shape1.getChildShape(0);
  const btTransform childWorld0 = world0 * shape0.getChildTransform(0);
  const btTransform childWorld1 = world1 * shape1.getChildTransform(0);
  btVector3 lo0;
  btVector3 hi0;
  btVector3 lo1;
  btVector3 hi1;
  child0.getAabb(childWorld0, lo0, hi0);
  child1.getAabb(childWorld1, lo1, hi1);
  const bool overlap = TestAabbAgainstAabb2(lo0, hi0, lo1, hi1);
  if (near && overlap) {
    const btCollisionObjectWrapper wrap0(&body0, &child0, body0.getCollisionObject(), childWorld0,
                                         -1, 0);
    const btCollisionObjectWrapper wrap1(&body1, &child1, body1.getCollisionObject(), childWorld1,
                                         -1, 0);
    if (child_ == nullptr)
      child_ = m_dispatcher->findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    // Both sides are replaced, in the pair's own order, so no check of which body comes first is
    // needed. Both are put back below because the wrappers are locals.
    const btCollisionObjectWrapper* kept0 = result.getBody0Wrap();
    const btCollisionObjectWrapper* kept1 = result.getBody1Wrap();
    result.setBody0Wrap(&wrap0);
    result.setBody1Wrap(&wrap1);
    result.setShapeIdentifiersA(-1, 0);
    result.setShapeIdentifiersB(-1, 0);
    child_->processCollision(&wrap0, &wrap1, info, &result);
    result.setBody0Wrap(kept0);
    result.setBody1Wrap(kept1);
  }
  if (child_ != nullptr && !overlap) DropChild();
}

// Needs a child. The destructor runs before the memory goes back to the pool, and the null lets
// the next overlap find a new algorithm.
void SingleChildAlgorithm::DropChild() {
  child_->~btCollisionAlgorithm();
  m_dispatcher->freeCollisionAlgorithm(child_);
  child_ = nullptr;
}

// 1 stands for the whole step, so this pair never reports an earlier impact.
btScalar SingleChildAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                     const btDispatcherInfo&, btManifoldResult*) {
  return 1;
}

void SingleChildAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (child_ != nullptr) child_->getAllContactManifolds(manifolds);
}

}  // namespace eng
