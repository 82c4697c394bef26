#include "physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineTest.h"

namespace {

struct Point {
  btVector3 normalOnB;
  btVector3 onB;
  btScalar depth;
};

// The contact points one dispatcher's algorithm finds for a capsule and a box, in the order given.
std::vector<Point> Contacts(btCollisionDispatcher& dispatcher, const btCollisionObject& first,
                            const btCollisionObject& second) {
  const btCollisionObjectWrapper a(nullptr, first.getCollisionShape(), &first,
                                   first.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper b(nullptr, second.getCollisionShape(), &second,
                                   second.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm =
      dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btManifoldResult result(&a, &b);
  const btDispatcherInfo info;
  algorithm->processCollision(&a, &b, info, &result);
  btManifoldArray manifolds;
  algorithm->getAllContactManifolds(manifolds);
  std::vector<Point> points;
  for (int m = 0; m < manifolds.size(); ++m) {
    const btPersistentManifold& manifold = *manifolds[m];
    const bool swapped = manifold.getBody0() != &first;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold.getContactPoint(i);
      // Put back in the order asked for: the normal on the second, pointing to the first.
      points.push_back(swapped ? Point{-p.m_normalWorldOnB, p.m_positionWorldOnA, p.m_distance1}
                               : Point{p.m_normalWorldOnB, p.m_positionWorldOnB, p.m_distance1});
    }
  }
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
  return points;
}

const Point& Deepest(const std::vector<Point>& points) {
  return *std::min_element(points.begin(), points.end(),
                           [](const Point& x, const Point& y) { return x.depth < y.depth; });
}

class CapsuleBoxPairTest : public ::testing::Test {
 protected:
  CapsuleBoxPairTest() : ours_(&configuration_), bullets_(&configuration_) {
    ours_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &create_);
    ours_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &create_);
    box_.setCollisionShape(&boxShape_);
    capsule_.setCollisionShape(&capsuleShape_);
  }

  // Places the capsule (radius 0.1, 0.6 between its ends' centres, along y before the turn)
  // over the box (2 × 1 × 2 about the origin).
  void Place(const btVector3& at, const btQuaternion& turn) {
    capsule_.setWorldTransform(btTransform(turn, at));
  }

  btDefaultCollisionConfiguration configuration_;
  eng::CapsuleBoxAlgorithm::CreateFunc create_;
  btCollisionDispatcher ours_;
  btCollisionDispatcher bullets_;
  btBoxShape boxShape_{btVector3(1, 0.5f, 1)};
  btCapsuleShape capsuleShape_{0.1f, 0.6f};
  btCollisionObject box_;
  btCollisionObject capsule_;
};

const btQuaternion kUpright = btQuaternion::getIdentity();
const btQuaternion kLying = btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI);

// Ours and Bullet's general search agree on the deepest point's depth and normal, in either
// order of the shapes; a capsule lying on a face gets both ends at once, one across an edge
// its middle.
TEST_F(CapsuleBoxPairTest, AgreesWithTheGeneralSearchAndFindsEveryTouchingEnd) {
  struct Case {
    const char* pose;
    btVector3 at;
    btQuaternion turn;
    size_t points;  // ours, the capsule first
  };
  const Case cases[] = {
      {"lying on the top, 1 cm in", {0, 0.59f, 0}, kLying, 2},
      {"standing on the top, 5 mm above", {0.3f, 0.905f, -0.2f}, kUpright, 1},
      {"tilted, one end 2 mm in",
       {0.2f, 0.5f + 0.1f + 0.25f * 0.7071f - 0.002f, 0},
       btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI / 2),
       1},
      {"lying across the top's edge", {1.05f, 0.58f, 0}, btQuaternion(btVector3(0, 1, 0), 0.3f), 1},
      {"against a side, upright", {1.09f, 0, 0.5f}, kUpright, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pose);
    Place(c.at, c.turn);
    const std::vector<Point> ours = Contacts(ours_, capsule_, box_);
    ASSERT_EQ(ours.size(), c.points);
    const std::vector<Point> bullets = Contacts(bullets_, capsule_, box_);
    ASSERT_FALSE(bullets.empty());
    EXPECT_NEAR(Deepest(ours).depth, Deepest(bullets).depth, 2e-3f);
    EXPECT_GT(Deepest(ours).normalOnB.dot(Deepest(bullets).normalOnB), 0.999f);
    // The other order: the same depth, the normal turned round, the point on the capsule.
    const std::vector<Point> swapped = Contacts(ours_, box_, capsule_);
    ASSERT_EQ(swapped.size(), ours.size());
    const Point& p = Deepest(ours);
    const Point& q = Deepest(swapped);
    EXPECT_NEAR(q.depth, p.depth, 1e-5f);
    EXPECT_TRUE((q.normalOnB + p.normalOnB).fuzzyZero());
    EXPECT_LT((q.onB - (p.onB + p.normalOnB * p.depth)).length(), 1e-5f);
  }
}

TEST_F(CapsuleBoxPairTest, ACapsuleOutOfReachTouchesNothing) {
  Place({0, 0.75f, 0}, kLying);  // 15 cm above the top
  EXPECT_TRUE(Contacts(ours_, capsule_, box_).empty());
  Place({3, 0, 0}, kUpright);
  EXPECT_TRUE(Contacts(ours_, box_, capsule_).empty());
}

class CapsuleOnGroundTest : public test::EngineTest {};

// Through the world: a dropped capsule comes to rest lying on the ground at its radius, level,
// and falls asleep.
TEST_F(CapsuleOnGroundTest, ADroppedCapsuleRestsLevelOnTheGroundAndSleeps) {
  test::Ground();
  eng::GameObject* shell = test::Spawn("Shell", {0, 0.5f, 0});
  shell->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 0, 80));
  auto* capsule = shell->AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.1f);
  capsule->SetHeight(0.8f);
  eng::Rigidbody* body = test::Body(capsule);
  StepSeconds(3);
  EXPECT_NEAR(shell->GetTransform()->Position().y, 0.1f, 2e-3f);
  EXPECT_NEAR(std::abs(shell->GetTransform()->Up().y), 0.0f, 0.01f);
  EXPECT_TRUE(body->IsSleeping());
}

}  // namespace
