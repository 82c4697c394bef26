#include "physics/SingleChildAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Point {
  btVector3 onA;
  btVector3 onB;
  btVector3 normalOnB;
  btScalar distance;
  int index0;
  int index1;
  int lifeTime;
};

bool Same(const btVector3& a, const btVector3& b) {
  return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

// One pair as the world's dispatch keeps it: one algorithm for as long as the pair lives, asked
// again at every placement.
class Pair {
 public:
  Pair(btCollisionDispatcher& dispatcher, const btCollisionObject& first,
       const btCollisionObject& second)
      : dispatcher_(dispatcher), first_(first), second_(second) {}
  ~Pair() {
    if (algorithm_ == nullptr) return;
    algorithm_->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(algorithm_);
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  // The contact points after one more test of the pair, in the manifolds' order.
  std::vector<Point> Collide() {
    const btCollisionObjectWrapper a(nullptr, first_.getCollisionShape(), &first_,
                                     first_.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper b(nullptr, second_.getCollisionShape(), &second_,
                                     second_.getWorldTransform(), -1, -1);
    if (algorithm_ == nullptr)
      algorithm_ = dispatcher_.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&a, &b);
    const btDispatcherInfo info;
    algorithm_->processCollision(&a, &b, info, &result);
    btManifoldArray manifolds;
    algorithm_->getAllContactManifolds(manifolds);
    std::vector<Point> points;
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold& manifold = *manifolds[m];
      for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        points.push_back(Point{p.m_positionWorldOnA, p.m_positionWorldOnB, p.m_normalWorldOnB,
                               p.m_distance1, p.m_index0, p.m_index1, p.m_lifeTime});
      }
    }
    return points;
  }

 private:
  btCollisionDispatcher& dispatcher_;
  const btCollisionObject& first_;
  const btCollisionObject& second_;
  btCollisionAlgorithm* algorithm_ = nullptr;
};

class SingleChildPairTest : public ::testing::Test {
 protected:
  SingleChildPairTest()
      : create_(configuration_), ours_(&configuration_), bullets_(&configuration_) {
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
      ours_.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &create_);
      ours_.registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &create_);
    }
    ground_.setCollisionShape(&groundShape_);
  }

  // A compound of the shapes, each at its frame.
  btCompoundShape& Compound(std::vector<std::pair<btCollisionShape*, btTransform>> children) {
    compounds_.push_back(std::make_unique<btCompoundShape>());
    for (const auto& [shape, frame] : children)
      compounds_.back()->addChildShape(frame, shape);
    return *compounds_.back();
  }

  btDefaultCollisionConfiguration configuration_;
  eng::SingleChildAlgorithm::CreateFunc create_;
  btCollisionDispatcher ours_;
  btCollisionDispatcher bullets_;
  btBoxShape groundShape_{btVector3(1, 0.5f, 1)};
  btCapsuleShape capsule_{0.1f, 0.6f};
  btBoxShape box_{btVector3(0.2f, 0.1f, 0.3f)};
  btSphereShape sphere_{0.15f};
  std::vector<std::unique_ptr<btCompoundShape>> compounds_;
  btCollisionObject ground_;
};

// A limb falls onto the ground, turns and slides on it, leaves it far behind and comes back:
// ours gives Bullet's contact points bit for bit at every placement, with the same lifetimes
// (so the child pair's algorithm lives and goes as Bullet's does), in either order of the pair,
// for two compounds of one shape, and for the compounds of several shapes it leaves to Bullet.
TEST_F(SingleChildPairTest, KeepsBulletsContactPointsAlongAPath) {
  const btTransform tilted(btQuaternion(btVector3(1, 0, 0.3f).normalized(), 0.4f),
                           btVector3(0.05f, -0.02f, 0.1f));
  const btTransform plain = btTransform::getIdentity();
  btCompoundShape& limb = Compound({{&capsule_, tilted}});
  btCompoundShape& block = Compound({{&box_, plain}});
  btCompoundShape& ball = Compound({{&sphere_, tilted}});
  btCompoundShape& arm = Compound({{&capsule_, plain}, {&box_, tilted}});
  btCompoundShape& groundLimb = Compound({{&groundShape_, plain}});
  struct Case {
    const char* name;
    btCollisionShape* moving;
    btCollisionShape* resting;
    bool movingFirst;
  };
  const Case cases[] = {
      {"a capsule compound on a box", &limb, &groundShape_, true},
      {"a box under a sphere compound", &ball, &groundShape_, false},
      {"two compounds of one shape", &block, &groundLimb, true},
      {"a compound of one shape under one of two", &arm, &groundLimb, false},
      {"a compound of two shapes on a box", &arm, &groundShape_, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btCollisionObject moving;
    moving.setCollisionShape(c.moving);
    btCollisionObject resting;
    resting.setCollisionShape(c.resting);
    btCollisionObject& first = c.movingFirst ? moving : resting;
    btCollisionObject& second = c.movingFirst ? resting : moving;
    Pair ours(ours_, first, second);
    Pair bullets(bullets_, first, second);
    int touching = 0;
    int parted = 0;
    bool wasTouching = false;
    for (int step = 0; step < 60; ++step) {
      SCOPED_TRACE(step);
      // Down through the top face, a slide with a turn, away past every box, and back.
      const float t = static_cast<float>(step);
      const float height = step < 20 ? 1.2f - 0.035f * t : (step < 40 ? 0.53f : 0.2f + 0.1f * t);
      const float across = step < 20 ? 0 : 0.04f * (t - 20);
      moving.setWorldTransform(
          btTransform(btQuaternion(btVector3(0, 1, 0.2f).normalized(), 0.05f * t),
                      btVector3(across, step < 50 ? height : 0.7f, 0.1f)));
      const std::vector<Point> mine = ours.Collide();
      const std::vector<Point> theirs = bullets.Collide();
      ASSERT_EQ(mine.size(), theirs.size());
      for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_TRUE(Same(mine[i].onA, theirs[i].onA));
        EXPECT_TRUE(Same(mine[i].onB, theirs[i].onB));
        EXPECT_TRUE(Same(mine[i].normalOnB, theirs[i].normalOnB));
        EXPECT_EQ(mine[i].distance, theirs[i].distance);
        EXPECT_EQ(mine[i].index0, theirs[i].index0);
        EXPECT_EQ(mine[i].index1, theirs[i].index1);
        EXPECT_EQ(mine[i].lifeTime, theirs[i].lifeTime);
      }
      EXPECT_EQ(ours_.getNumManifolds(), bullets_.getNumManifolds());
      touching += mine.empty() ? 0 : 1;
      parted += wasTouching && ours_.getNumManifolds() == 0 ? 1 : 0;
      wasTouching = !mine.empty();
    }
    // The path is worth something: it touched for a while, and the pair let go once apart.
    EXPECT_GT(touching, 10);
    EXPECT_GE(parted, 1);
  }
}

}  // namespace
