#include "physics/Broadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

enum class Kind { Dynamic, Kinematic, Static };

// The pairs as the proxies' ids, in the pair cache's order.
std::vector<std::pair<int, int>> Pairs(btBroadphaseInterface& broadphase) {
  std::vector<std::pair<int, int>> pairs;
  const btBroadphasePairArray& array =
      broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < array.size(); ++i)
    pairs.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
  return pairs;
}

// The same objects in a broadphase of ours and in Bullet's own, moved alike.
class BroadphaseTest : public ::testing::Test {
 protected:
  static constexpr int kObjects = 40;

  void Fill(btBroadphaseInterface& broadphase, std::vector<btBroadphaseProxy*>& proxies) {
    for (int i = 0; i < kObjects; ++i) {
      const btVector3 lo = Place(i);
      proxies.push_back(broadphase.createProxy(lo, lo + Size(i), BOX_SHAPE_PROXYTYPE,
                                               objects_[static_cast<size_t>(i)].get(), 1, -1,
                                               &dispatcher_));
    }
  }

  void SetUp() override {
    for (int i = 0; i < kObjects; ++i) {
      auto object = std::make_unique<btCollisionObject>();
      const Kind kind = KindOf(i);
      // Bullet makes an object static until it is told otherwise.
      object->setCollisionFlags(kind == Kind::Dynamic     ? 0
                                : kind == Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                          : btCollisionObject::CF_STATIC_OBJECT);
      objects_.push_back(std::move(object));
    }
  }

  static Kind KindOf(int i) {
    return i % 3 == 0 ? Kind::Dynamic : (i % 3 == 1 ? Kind::Kinematic : Kind::Static);
  }
  // Objects on a small grid, so each box meets a few others.
  static btVector3 Place(int i) {
    return btVector3(static_cast<btScalar>(i % 5) * 0.8f, 0, static_cast<btScalar>(i / 5) * 0.8f);
  }
  static btVector3 Size(int i) {
    return btVector3(0.5f, 0.5f + 0.1f * static_cast<btScalar>(i % 4), 0.6f);
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// With Bullet's margin for every object, the broadphase is Bullet's: the same boxes move in the
// same trees and make the same pairs in the same order, through small moves, jumps, and objects
// settling among the resting ones and moving again.
TEST_F(BroadphaseTest, WithBulletsMarginItMakesBulletsPairsInBulletsOrder) {
  eng::Broadphase ours(gDbvtMargin);
  btDbvtBroadphase bullets;
  std::vector<btBroadphaseProxy*> ourProxies;
  std::vector<btBroadphaseProxy*> bulletsProxies;
  Fill(ours, ourProxies);
  Fill(bullets, bulletsProxies);
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  std::vector<btVector3> at;
  for (int i = 0; i < kObjects; ++i)
    at.push_back(Place(i));
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Some objects move each round, a few of them far; the rest rest.
    for (int move = 0; move < 6; ++move) {
      const int i = static_cast<int>(next() % kObjects);
      const bool jump = next() % 10 == 0;
      const btScalar reach = jump ? 2.0f : 0.04f;
      const auto offset = [&] {
        return (static_cast<btScalar>(next() % 1000) / 500.0f - 1.0f) * reach;
      };
      btVector3& p = at[static_cast<size_t>(i)];
      p += btVector3(offset(), offset() * 0.5f, offset());
      const btVector3 size = Size(i);
      ours.setAabb(ourProxies[static_cast<size_t>(i)], p, p + size, &dispatcher_);
      bullets.setAabb(bulletsProxies[static_cast<size_t>(i)], p, p + size, &dispatcher_);
    }
    if (round % 3 == 0) {
      ours.calculateOverlappingPairs(&dispatcher_);
      bullets.calculateOverlappingPairs(&dispatcher_);
    }
    ASSERT_EQ(Pairs(ours), Pairs(bullets));
  }
  EXPECT_FALSE(Pairs(ours).empty());
  for (size_t i = 0; i < ourProxies.size(); ++i) {
    ours.destroyProxy(ourProxies[i], &dispatcher_);
    bullets.destroyProxy(bulletsProxies[i], &dispatcher_);
  }
}

// A kinematic or static object moved a little at a time keeps its box for several moves, and
// its box always holds it; a dynamic one keeps Bullet's margin and needs a new box sooner.
TEST_F(BroadphaseTest, PlacedObjectsKeepTheirWiderBoxesForSeveralSmallMoves) {
  constexpr btScalar kPlaced = 0.2f;
  eng::Broadphase broadphase(kPlaced);
  std::vector<btBroadphaseProxy*> proxies;
  Fill(broadphase, proxies);
  for (int i = 0; i < 3; ++i) {
    const Kind kind = KindOf(i);
    SCOPED_TRACE(static_cast<int>(kind));
    auto* proxy = static_cast<btDbvtProxy*>(proxies[static_cast<size_t>(i)]);
    const btVector3 size = Size(i);
    btVector3 p = Place(i);
    int newBoxes = 0;
    btDbvtVolume last = proxy->leaf->volume;
    for (int move = 0; move < 30; ++move) {
      p += btVector3(0.03f, 0, 0);
      broadphase.setAabb(proxy, p, p + size, &dispatcher_);
      const btDbvtVolume& box = proxy->leaf->volume;
      EXPECT_TRUE(box.Contain(btDbvtVolume::FromMM(p, p + size))) << move;
      if (NotEqual(box, last)) ++newBoxes;
      last = box;
    }
    // A new box each time the object has gone further than its margin: every second move with
    // Bullet's 5 cm, every seventh with 20 cm.
    if (kind == Kind::Dynamic) {
      EXPECT_GE(newBoxes, 13);
    } else {
      EXPECT_LE(newBoxes, 6);
    }
  }
  for (btBroadphaseProxy* proxy : proxies)
    broadphase.destroyProxy(proxy, &dispatcher_);
}

std::uint32_t BoxBits(btScalar value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void ExpectBoxBits(const btVector3& ours, const btVector3& bullets) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(BoxBits(ours.m_floats[i]), BoxBits(bullets.m_floats[i])) << i;
}

// A world of collision objects over a broadphase of ours, moved either by Bullet's own box pass
// or by the broadphase's.
struct BoxWorld {
  BoxWorld() {
    // As the physics world runs it.
    world.getDispatchInfo().m_useContinuous = false;
  }
  void Add(btCollisionShape& shape, int flags, const btTransform& at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setCollisionFlags(flags);
    object->setWorldTransform(at);
    world.addCollisionObject(object.get());
    objects.push_back(std::move(object));
  }
  btDbvtProxy& Proxy(size_t i) const {
    return *static_cast<btDbvtProxy*>(objects[i]->getBroadphaseHandle());
  }
  ~BoxWorld() {
    for (auto& object : objects)
      world.removeCollisionObject(object.get());
  }
  BoxWorld(const BoxWorld&) = delete;
  BoxWorld& operator=(const BoxWorld&) = delete;

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  eng::Broadphase broadphase{0.2f};
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// The broadphase's box pass gives each object the box Bullet's world gives it, bit for bit, and
// so the same trees and pairs: boxes, capsules and spheres, turned and moved, resting, placed and
// moving; a moving object whose box grows too big to be real leaves the simulation in both.
TEST(BroadphaseObjectBoxTest, SetsTheBoxBulletsWorldSets) {
  btBoxShape box(btVector3(0.2f, 0.5f, 0.1f));
  btCapsuleShape capsule(0.08f, 0.4f);
  btCapsuleShapeX lying(0.1f, 0.3f);
  btSphereShape ball(0.15f);
  btBoxShape scaled(btVector3(0.5f, 0.5f, 0.5f));
  scaled.setLocalScaling(btVector3(0.3f, 2, 0.7f));
  btSphereShape huge(1e7f);
  btCollisionShape* shapes[] = {&box, &capsule, &lying, &ball, &scaled};
  const int kinds[] = {0, btCollisionObject::CF_KINEMATIC_OBJECT,
                       btCollisionObject::CF_STATIC_OBJECT};
  BoxWorld bullets;
  BoxWorld ours;
  constexpr int kObjects = 24;
  std::mt19937 random(777u);
  std::uniform_real_distribution<btScalar> unit(-1, 1);
  const auto anyTurn = [&] {
    btQuaternion turn(unit(random), unit(random), unit(random), 1);
    return turn.normalized();
  };
  std::vector<btTransform> at;
  for (int i = 0; i < kObjects; ++i) {
    at.emplace_back(anyTurn(), btVector3(unit(random) * 3, unit(random), unit(random) * 3));
    btCollisionShape& shape = *shapes[i % 5];
    bullets.Add(shape, kinds[i % 3], at.back());
    ours.Add(shape, kinds[i % 3], at.back());
  }
  // The last two grow too big: a moving one and a resting one.
  bullets.Add(huge, 0, btTransform::getIdentity());
  ours.Add(huge, 0, btTransform::getIdentity());
  bullets.Add(huge, btCollisionObject::CF_STATIC_OBJECT, btTransform::getIdentity());
  ours.Add(huge, btCollisionObject::CF_STATIC_OBJECT, btTransform::getIdentity());
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < kObjects + 2; ++i) {
      // Some rest a while, and settle among the resting objects.
      if (i < kObjects && random() % 3 == 0) continue;
      if (i < kObjects) {
        btTransform& t = at[static_cast<size_t>(i)];
        t.setOrigin(t.getOrigin() + btVector3(unit(random), unit(random), unit(random)) * 0.05f);
        if (round % 4 == 0) t.setRotation(anyTurn());
        bullets.objects[static_cast<size_t>(i)]->setWorldTransform(t);
        ours.objects[static_cast<size_t>(i)]->setWorldTransform(t);
      }
      btCollisionObject& object = *ours.objects[static_cast<size_t>(i)];
      bullets.world.updateSingleAabb(bullets.objects[static_cast<size_t>(i)].get());
      btVector3 lo;
      btVector3 hi;
      object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
      ours.broadphase.SetObjectBox(object, lo, hi);
      ExpectBoxBits(ours.Proxy(static_cast<size_t>(i)).m_aabbMin,
                    bullets.Proxy(static_cast<size_t>(i)).m_aabbMin);
      ExpectBoxBits(ours.Proxy(static_cast<size_t>(i)).m_aabbMax,
                    bullets.Proxy(static_cast<size_t>(i)).m_aabbMax);
      EXPECT_EQ(object.getActivationState(),
                bullets.objects[static_cast<size_t>(i)]->getActivationState());
    }
    if (round % 3 == 0) {
      bullets.broadphase.calculateOverlappingPairs(&bullets.dispatcher);
      ours.broadphase.calculateOverlappingPairs(&ours.dispatcher);
    }
    ASSERT_EQ(Pairs(ours.broadphase), Pairs(bullets.broadphase));
  }
  EXPECT_EQ(ours.objects[kObjects]->getActivationState(), DISABLE_SIMULATION);
  EXPECT_NE(ours.objects[kObjects + 1]->getActivationState(), DISABLE_SIMULATION);
  EXPECT_FALSE(Pairs(ours.broadphase).empty());
}

}  // namespace
