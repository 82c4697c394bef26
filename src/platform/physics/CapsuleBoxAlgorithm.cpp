#include "physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Golden-section steps over the segment: the search narrows to 0.618^n of it.
constexpr int kSearchSteps = 24;
// The step from an end that shows which way the distance goes there.
constexpr btScalar kLook = 1e-3f;
// How much deeper than both ends a point between them must be to count as a point of its own.
constexpr btScalar kDeeperInside = 1e-3f;
// A point closer to the box's surface than this, outside, is treated as on it.
constexpr btScalar kOnSurface = 1e-6f;

// Where a point in the box's frame meets the box: the box's surface point facing it, the
// outward normal there and the signed distance (below zero inside).
struct Meeting {
  btVector3 onBox;
  btVector3 normal;
  btScalar distance = 0;
};

btVector3 Excess(const btVector3& p, const btVector3& half) {
  return btVector3(std::fabs(p.x()) - half.x(), std::fabs(p.y()) - half.y(),
                   std::fabs(p.z()) - half.z());
}

btScalar SignedDistance(const btVector3& p, const btVector3& half) {
  const btVector3 q = Excess(p, half);
  const btVector3 out(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)),
                      std::max(q.z(), btScalar(0)));
  return out.length() + std::min(std::max({q.x(), q.y(), q.z()}), btScalar(0));
}

Meeting Meet(const btVector3& p, const btVector3& half) {
  const btVector3 q = Excess(p, half);
  if (q.x() > 0 || q.y() > 0 || q.z() > 0) {
    const btVector3 onBox(std::clamp(p.x(), -half.x(), half.x()),
                          std::clamp(p.y(), -half.y(), half.y()),
                          std::clamp(p.z(), -half.z(), half.z()));
    const btVector3 away = p - onBox;
    const btScalar distance = away.length();
    if (distance > kOnSurface) return Meeting{onBox, away / distance, distance};
  }
  // Inside (or on the surface): out through the nearest face.
  const int axis = q.maxAxis();
  btVector3 normal(0, 0, 0);
  normal[axis] = p[axis] < 0 ? btScalar(-1) : btScalar(1);
  btVector3 onBox = p;
  onBox[axis] = normal[axis] * half[axis];
  return Meeting{onBox, normal, q[axis]};
}

// The segment's parameter (0 at a, 1 at b) of its point deepest in, or nearest to, the box: the
// signed distance to a convex body is convex along a line.
btScalar Deepest(const btVector3& a, const btVector3& b, const btVector3& half) {
  constexpr btScalar kRatio = 0.6180339887f;
  const btVector3 ab = b - a;
  btScalar lo = 0;
  btScalar hi = 1;
  btScalar t1 = hi - kRatio * (hi - lo);
  btScalar t2 = lo + kRatio * (hi - lo);
  btScalar f1 = SignedDistance(a + ab * t1, half);
  btScalar f2 = SignedDistance(a + ab * t2, half);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (f1 <= f2) {
      hi = t2;
      t2 = t1;
      f2 = f1;
      t1 = hi - kRatio * (hi - lo);
      f1 = SignedDistance(a + ab * t1, half);
    } else {
      lo = t1;
      t1 = t2;
      f1 = f2;
      t2 = lo + kRatio * (hi - lo);
      f2 = SignedDistance(a + ab * t2, half);
    }
  }
  return (lo + hi) / 2;
}

}  // namespace

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (memory) CapsuleBoxAlgorithm(info, body0, body1);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (ownManifold_ && manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
  if (manifold_ == nullptr) {
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
  result->setPersistentManifold(manifold_);
  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper* capsuleSide = capsuleFirst ? body0 : body1;
  const btCollisionObjectWrapper* boxSide = capsuleFirst ? body1 : body0;
  const auto* capsule = static_cast<const btCapsuleShape*>(capsuleSide->getCollisionShape());
  const auto* box = static_cast<const btBoxShape*>(boxSide->getCollisionShape());

  const btTransform& boxFrame = boxSide->getWorldTransform();
  const btTransform toBox = boxFrame.inverseTimes(capsuleSide->getWorldTransform());
  btVector3 along(0, 0, 0);
  along[capsule->getUpAxis()] = capsule->getHalfHeight();
  const btVector3 a = toBox(-along);
  const btVector3 b = toBox(along);
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btScalar radius = capsule->getRadius();
  const btScalar reach = manifold_->getContactBreakingThreshold();

  // Bullet's points lie on the second shape, with its normal pointing to the first.
  auto add = [&](const Meeting& m) {
    const btScalar depth = m.distance - radius;
    if (depth > reach) return;
    const btVector3 normal = boxFrame.getBasis() * m.normal;
    const btVector3 onBox = boxFrame * m.onBox;
    if (capsuleFirst) {
      result->addContactPoint(normal, onBox, depth);
    } else {
      result->addContactPoint(-normal, onBox + normal * depth, depth);
    }
  };
  const Meeting atA = Meet(a, half);
  const Meeting atB = Meet(b, half);
  add(atA);
  add(atB);
  // The distance is convex along the segment: when it does not fall going in from either end,
  // the nearest point is an end (a capsule standing, or lying on a face).
  const btVector3 ab = b - a;
  if (SignedDistance(a + ab * kLook, half) < atA.distance &&
      SignedDistance(b - ab * kLook, half) < atB.distance) {
    const btVector3 inside = a + ab * Deepest(a, b, half);
    if (SignedDistance(inside, half) < std::min(atA.distance, atB.distance) - kDeeperInside)
      add(Meet(inside, half));
  }
  if (ownManifold_) result->refreshContactPoints();
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                    const btDispatcherInfo&, btManifoldResult*) {
  return 1;
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ != nullptr && ownManifold_) manifolds.push_back(manifold_);
}

}  // namespace eng
