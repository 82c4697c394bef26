#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/ICollisionListener.h"
#include "physics/ITriggerListener.h"
#include "physics/PhysicsWorld.h"
#include "physics/Proximity.h"
#include "physics/Rigidbody.h"

namespace eng {
namespace {

// Surfaces this close count as touching, so resting bodies do not flicker between touching and
// not touching.
constexpr btScalar kContactOffset = 0.01f;

enum class Phase { Enter, Stay, Exit };

template <class Listener, class Call>
void Notify(GameObject* object, const Call& call) {
  for (Listener* listener : object->GetComponents<Listener>()) {
    const auto* component = dynamic_cast<const Component*>(listener);
    if (component != nullptr && component->IsActiveAndEnabled()) call(*listener);
  }
}

// The collider's object, then its body's object when that is another one.
std::vector<GameObject*> Receivers(const ColliderEntry& entry) {
  std::vector<GameObject*> objects{entry.collider->GetGameObject()};
  if (entry.body != nullptr) {
    GameObject* owner = entry.body->rigidbody->GetGameObject();
    if (owner != objects.front()) objects.push_back(owner);
  }
  return objects;
}

Vector3 BodyVelocity(const ColliderEntry& entry) {
  return entry.body != nullptr ? entry.body->velocityBeforeStep : Vector3::zero();
}

}  // namespace

template <class Listener>
inline bool PhysicsWorld::Heard(ColliderEntry& entry) {
  HeardBy& cache = std::is_same_v<Listener, ICollisionListener> ? entry.collisionListeners
                                                                : entry.triggerListeners;
  // The body by its order: a new body may take the place in memory of one that has gone.
  const uint64_t body = entry.body != nullptr ? entry.body->order : UINT64_MAX;
  // Asked for every contact point of every step: the answer is nearly always known.
  if (cache.made == Listener::Made() && cache.body == body) return cache.heard;
  return Hear<Listener>(entry, cache, body);
}

template <class Listener>
bool PhysicsWorld::Hear(const ColliderEntry& entry, HeardBy& cache, uint64_t body) {
  cache.made = Listener::Made();
  cache.body = body;
  cache.heard = false;
  for (const GameObject* g : Receivers(entry))
    cache.heard = cache.heard || g->GetComponent<Listener>() != nullptr;
  return cache.heard;
}

// Asked twice for nearly every pair of every step.
[[gnu::always_inline]] inline bool PhysicsWorld::AnyHeard(const btCollisionObject& object) const {
  const auto heard = [](ColliderEntry& entry) {
    return Heard<ICollisionListener>(entry) || Heard<ITriggerListener>(entry);
  };
  // The ground is in the pairs of nearly all the dead lying on it, and a body in those of each
  // thing it lies on: the answer does not change while the contacts are gathered.
  if (object.getUserIndex() == kColliderTag) {
    auto& entry = *static_cast<ColliderEntry*>(object.getUserPointer());
    if (entry.heardAt != gathers_) {
      entry.heardAt = gathers_;
      entry.anyHeard = heard(entry);
    }
    return entry.anyHeard;
  }
  auto& body = *static_cast<BodyEntry*>(object.getUserPointer());
  if (body.heardAt != gathers_) {
    body.heardAt = gathers_;
    body.anyHeard = std::any_of(body.children.begin(), body.children.end(),
                                [&](ColliderEntry* child) { return heard(*child); });
  }
  return body.anyHeard;
}

bool PhysicsWorld::LeavesOf(const btCollisionObject& object, std::vector<Leaf>& leaves) const {
  leaves.clear();
  if (object.getUserIndex() == kColliderTag) {
    auto* entry = static_cast<ColliderEntry*>(object.getUserPointer());
    if (!entry->shape->isConvex()) return false;
    leaves.push_back(Leaf{entry, static_cast<const btConvexShape*>(entry->shape.get()),
                          object.getWorldTransform()});
    return true;
  }
  const auto& body = *static_cast<const BodyEntry*>(object.getUserPointer());
  for (ColliderEntry* child : body.children) {
    // A body's compound holds convex shapes only; triangle meshes follow it as objects.
    leaves.push_back(
        Leaf{child, static_cast<const btConvexShape*>(child->shape.get()),
             object.getWorldTransform() * body.compound->getChildTransform(child->child)});
  }
  return true;
}

bool PhysicsWorld::TouchTriggerShapes(const btCollisionObject& a, const btCollisionObject& b) {
  // Nobody would hear of it.
  if (ITriggerListener::Live() == 0) return true;
  if (!LeavesOf(a, leavesA_) || !LeavesOf(b, leavesB_)) return false;
  const btVector3 pad(kContactOffset, kContactOffset, kContactOffset);
  for (const Leaf& la : leavesA_) {
    btVector3 loA;
    btVector3 hiA;
    la.shape->getAabb(la.frame, loA, hiA);
    for (const Leaf& lb : leavesB_) {
      if (!Heard<ITriggerListener>(*la.entry) && !Heard<ITriggerListener>(*lb.entry)) continue;
      if (!Allows(*la.entry, *lb.entry)) continue;
      btVector3 loB;
      btVector3 hiB;
      lb.shape->getAabb(lb.frame, loB, hiB);
      if (!TestAabbAgainstAabb2(loA - pad, hiA + pad, loB, hiB)) continue;
      const Proximity p = ConvexProximity(*la.shape, la.frame, *lb.shape, lb.frame);
      if (p.overlapping || p.gap <= kContactOffset)
        triggerTouches_.emplace_back(la.entry, lb.entry);
    }
  }
  return true;
}

PhysicsWorld::PairState& PhysicsWorld::PairOf(const PairKey& key) {
  const auto at =
      std::lower_bound(pairs_.begin(), pairs_.end(), key,
                       [](const auto& pair, const PairKey& k) { return pair.first < k; });
  if (at != pairs_.end() && at->first == key) return at->second;
  return pairs_.emplace(at, key, PairState{})->second;
}

void PhysicsWorld::GatherContacts() {
  pairs_.clear();
  ++gathers_;
  for (auto [a, b] : triggerTouches_) {
    if (a->id > b->id) std::swap(a, b);
    PairState& pair = PairOf(PairKey{a->id, b->id, true});
    pair.a = a;
    pair.b = b;
    pair.velocityA = BodyVelocity(*a);
    pair.velocityB = BodyVelocity(*b);
  }
  // Nothing here adds or takes away a manifold: the list is read straight, without a call a pair.
  btPersistentManifold* const* manifolds = dispatcher_->getInternalManifoldPointer();
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = manifolds[i];
    // Most pairs (the dead on the ground among them) are heard by nobody: their points are not
    // read.
    if (!AnyHeard(*manifold->getBody0()) && !AnyHeard(*manifold->getBody1())) continue;
    const bool pruned = !Asleep(*manifold);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kContactOffset) continue;
      ColliderEntry* a = ColliderAt(manifold->getBody0(), point.m_index0);
      ColliderEntry* b = ColliderAt(manifold->getBody1(), point.m_index1);
      if (a == nullptr || b == nullptr) continue;
      const bool trigger = a->trigger || b->trigger;
      if (trigger ? !Heard<ITriggerListener>(*a) && !Heard<ITriggerListener>(*b)
                  : !Heard<ICollisionListener>(*a) && !Heard<ICollisionListener>(*b))
        continue;
      if (!pruned && !Allows(*a, *b)) continue;
      // Bullet's normal points from its second object to its first; pairs are kept with the
      // older collider first.
      btVector3 normal = point.m_normalWorldOnB;
      if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
      }
      PairState& pair = PairOf(PairKey{a->id, b->id, trigger});
      pair.a = a;
      pair.b = b;
      pair.velocityA = BodyVelocity(*a);
      pair.velocityB = BodyVelocity(*b);
      ContactPoint contact;
      contact.point = ToEngine((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      contact.normal = ToEngine(normal);
      contact.separation = point.getDistance();
      contact.thisCollider = a->collider;
      contact.otherCollider = b->collider;
      pair.contacts.push_back(contact);
      pair.impulse += contact.normal * point.getAppliedImpulse();
    }
  }
}

void PhysicsWorld::ForgetPairsOf(uint64_t colliderId) {
  std::erase_if(touching_, [colliderId](const auto& pair) {
    return std::get<0>(pair.first) == colliderId || std::get<1>(pair.first) == colliderId;
  });
}

void PhysicsWorld::DeliverContacts() {
  struct Event {
    Phase phase;
    bool trigger;
    Collider* a;
    Collider* b;
    uint64_t idA;
    uint64_t idB;
    PairState state;
  };
  std::vector<Event> events;
  const bool triggerCalls = ITriggerListener::Live() > 0;
  const bool collisionCalls = ICollisionListener::Live() > 0;
  // The step's states go to the calls; what the pairs keep for the next step is who they are.
  auto add = [&](Phase phase, const PairKey& key, PairState& state) {
    if (!(std::get<2>(key) ? triggerCalls : collisionCalls)) return;
    events.push_back(Event{phase, std::get<2>(key), state.a->collider, state.b->collider,
                           std::get<0>(key), std::get<1>(key), std::move(state)});
  };
  // Both lists are ordered by key, so one walk finds what began, went on and ended.
  auto now = pairs_.begin();
  auto before = touching_.begin();
  while (now != pairs_.end() || before != touching_.end()) {
    if (before == touching_.end() || (now != pairs_.end() && now->first < before->first)) {
      add(Phase::Enter, now->first, now->second);
      ++now;
    } else if (now == pairs_.end() || before->first < now->first) {
      PairState ended;
      ended.a = before->second.a;
      ended.b = before->second.b;
      add(Phase::Exit, before->first, ended);
      ++before;
    } else {
      add(Phase::Stay, now->first, now->second);
      ++now;
      ++before;
    }
  }
  touching_.swap(pairs_);

  for (const Event& e : events) {
    // A call may have taken either collider out of the world; its pairs went with it.
    const ColliderEntry* a = EntryOf(*e.a);
    const ColliderEntry* b = EntryOf(*e.b);
    if (a == nullptr || b == nullptr || a->id != e.idA || b->id != e.idB) continue;
    // Everything is read before the first call, which may change the world.
    const std::vector<GameObject*> receiversA = Receivers(*a);
    const std::vector<GameObject*> receiversB = Receivers(*b);
    if (e.trigger) {
      auto call = [&e](ITriggerListener& l, Collider& other) {
        if (e.phase == Phase::Enter) l.OnTriggerEnter(other);
        if (e.phase == Phase::Stay) l.OnTriggerStay(other);
        if (e.phase == Phase::Exit) l.OnTriggerExit(other);
      };
      for (GameObject* g : receiversA)
        Notify<ITriggerListener>(g, [&](ITriggerListener& l) { call(l, *e.b); });
      for (GameObject* g : receiversB)
        Notify<ITriggerListener>(g, [&](ITriggerListener& l) { call(l, *e.a); });
      continue;
    }
    auto seen = [](const ColliderEntry& self, const ColliderEntry& other, const PairState& state,
                   bool fromA) {
      Collision c;
      c.collider = other.collider;
      c.rigidbody = other.body != nullptr ? other.body->rigidbody : nullptr;
      c.transform =
          c.rigidbody != nullptr ? c.rigidbody->GetTransform() : other.collider->GetTransform();
      c.gameObject = c.transform->GetGameObject();
      const float sign = fromA ? 1.0f : -1.0f;
      for (ContactPoint contact : state.contacts) {
        contact.normal = contact.normal * sign;
        contact.thisCollider = self.collider;
        contact.otherCollider = other.collider;
        c.contacts.push_back(contact);
      }
      c.impulse = state.impulse * sign;
      c.relativeVelocity =
          fromA ? state.velocityB - state.velocityA : state.velocityA - state.velocityB;
      return c;
    };
    auto call = [&e](ICollisionListener& l, const Collision& c) {
      if (e.phase == Phase::Enter) l.OnCollisionEnter(c);
      if (e.phase == Phase::Stay) l.OnCollisionStay(c);
      if (e.phase == Phase::Exit) l.OnCollisionExit(c);
    };
    const Collision forA = seen(*a, *b, e.state, true);
    const Collision forB = seen(*b, *a, e.state, false);
    for (GameObject* g : receiversA)
      Notify<ICollisionListener>(g, [&](ICollisionListener& l) { call(l, forA); });
    for (GameObject* g : receiversB)
      Notify<ICollisionListener>(g, [&](ICollisionListener& l) { call(l, forB); });
  }
}

}  // namespace eng
