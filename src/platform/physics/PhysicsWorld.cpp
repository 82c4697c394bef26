#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "physics/BulletMath.h"
#include "physics/CapsuleBoxAlgorithm.h"
#include "physics/Collider.h"
#include "physics/ITriggerListener.h"
#include "physics/ImpulseSolver.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "physics/SingleChildAlgorithm.h"

namespace eng {
namespace {

// Bullet's own sleep thresholds (0.8 m/s) would put slow bodies to sleep in mid-slide.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
// Seconds a body stays under them before it falls asleep: Bullet's own two seconds kept every
// settled ragdoll solving its joints long after it came to rest.
constexpr btScalar kSleepAfter = 0.4f;
// Surfaces grip as phone engines' do by default, at 0.6, a pair at the average of its two:
// Bullet's own half grip, multiplied for a pair, let the dead slide a body's length on level
// ground before they came to rest.
constexpr btScalar kFriction = 0.6f;
// Bullet's own count: at six a limb held out by a joint's limit sags several degrees past it.
constexpr int kSolverIterations = 10;
// The fattening of the broadphase boxes of what the world places (a walking person's limbs move a
// few centimetres a frame): a box lasts several frames, and these boxes make few pairs.
constexpr btScalar kPlacedBoxMargin = 0.2f;

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

std::unique_ptr<PhysicsWorld>& Instance() {
  static std::unique_ptr<PhysicsWorld> world;
  return world;
}

class PhysicsSystem : public EngineSystem {
 public:
  void OnFixedStep(float stepSeconds) override {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Step(stepSeconds);
  }
};

PhysicsSystem gSystem;
const bool kSystemAdded = (Engine::AddSystem(&gSystem), true);

// Volumes weigh the colliders of one body against each other for its centre of mass.
btScalar Volume(const btCollisionShape& shape) {
  constexpr btScalar kPi = 3.14159265f;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return 8 * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4.0f / 3.0f * kPi * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius();
      return kPi * r * r * (2 * capsule.getHalfHeight() + 4.0f / 3.0f * r);
    }
    default: {
      btVector3 lo;
      btVector3 hi;
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 d = hi - lo;
      return d.x() * d.y() * d.z();
    }
  }
}

// The turn is read from the vector part of the rotation between the two, which grows with the
// angle: one minus the dot product grows with its square and drowns in float rounding, so
// resting children looked moved and their bodies were rebuilt (and woken) every step.
bool Near(const btTransform& a, const btTransform& b) {
  constexpr btScalar kDistance = 1e-4f;
  constexpr btScalar kHalfTurnSine = 1e-4f;
  const btQuaternion turn = b.getRotation().inverse() * a.getRotation();
  const btVector3 axis(turn.x(), turn.y(), turn.z());
  return (a.getOrigin() - b.getOrigin()).length2() < kDistance * kDistance &&
         axis.length2() < kHalfTurnSine * kHalfTurnSine;
}

// Puts the item on the list unless its flag says it is there already.
template <class T>
void ListOnce(bool& listed, std::vector<T*>& list, T& item) {
  if (listed) return;
  listed = true;
  list.push_back(&item);
}

int Depth(const Transform* t) {
  int depth = 0;
  for (t = t->Parent(); t != nullptr; t = t->Parent())
    ++depth;
  return depth;
}

}  // namespace

// Sends the pairs with a trigger to the world's own test.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(PhysicsWorld& world, btCollisionConfiguration* configuration)
      : btCollisionDispatcher(configuration), world_(world), singleChild_(*configuration) {
    setNearCallback(&Near);
    static CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &capsuleBox);
    // Most bodies are one limb of one shape.
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
      registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &singleChild_);
      registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &singleChild_);
    }
  }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info) {
    PhysicsWorld& world = static_cast<Dispatcher&>(dispatcher).world_;
    if (!world.TouchTriggers(
            *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
            *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
      defaultNearCallback(pair, dispatcher, info);
  }

  PhysicsWorld& world_;
  SingleChildAlgorithm::CreateFunc singleChild_;
};

// Bullet's islands wake the sleeping bodies that touch awake ones; every body of an island that is
// awake comes through here, so the step's later passes visit the woken ones too.
class PhysicsWorld::Solver : public ImpulseSolver {
 public:
  explicit Solver(PhysicsWorld& world) : world_(world) {}
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                      btDispatcher* dispatcher) override {
    for (int i = 0; i < numBodies; ++i) {
      auto& entry = *static_cast<BodyEntry*>(bodies[i]->getUserPointer());
      if (entry.listedAwake) continue;
      world_.ListAwake(entry);
      world_.stepped_.push_back(&entry);
    }
    return ImpulseSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                     numConstraints, info, debugDrawer, dispatcher);
  }

 private:
  PhysicsWorld& world_;
};

class PhysicsWorld::BroadphaseFilter : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world_.ObjectsMayPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                 *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// The layer and ignore rules can change at any time, so they act on the contact points of each
// step (between collision detection and the solver) rather than on Bullet's cached pairs.
class PhysicsWorld::BulletWorld : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
              btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {
    // No body is given a motion threshold for continuous collision, yet Bullet would still grow
    // every awake body's box over where it may drift to in the step: the boxes would change twice
    // a step (grown inside it, shrunk again after it for the queries), each change a walk of the
    // broadphase tree. A box at where the body stands finds every pair close enough to touch.
    getDispatchInfo().m_useContinuous = false;
  }

  void solveConstraints(btContactSolverInfo& info) override {
    owner_.Prune();
    btDiscreteDynamicsWorld::solveConstraints(info);
  }

  // Bullet keeps its list of moving bodies in the order they came and left (a leaving body's
  // place goes to the last one); the step's passes keep that order where it counts.
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    static_cast<BodyEntry*>(body->getUserPointer())->dynamicsSlot =
        m_nonStaticRigidBodies.size() - 1;
  }
  void removeRigidBody(btRigidBody* body) override {
    auto& entry = *static_cast<BodyEntry*>(body->getUserPointer());
    btDiscreteDynamicsWorld::removeRigidBody(body);
    if (entry.dynamicsSlot < m_nonStaticRigidBodies.size()) {
      btRigidBody* moved = m_nonStaticRigidBodies[entry.dynamicsSlot];
      static_cast<BodyEntry*>(moved->getUserPointer())->dynamicsSlot = entry.dynamicsSlot;
    }
    entry.dynamicsSlot = -1;
  }

  // Bullet's own passes visit every non-static body, a level's dead asleep in their dozens and
  // its standing people's limbs among them; these visit the bodies that may be awake, which
  // every pass skips or leaves as they are otherwise. Only dynamic bodies move by themselves
  // (the world sets the boxes of what it places and moves, kinematic bodies included). A body
  // without colliders of its own (a shot that flies on its casts) meets nothing and is found by
  // no query, so its box stays where it was put instead of being moved through the tree. This
  // runs inside the step and again after it; a body has moved for only one of the two.
  void updateAabbs() override {
    for (BodyEntry* entry : owner_.stepped_) {
      const btRigidBody& body = *entry->body;
      if (!body.isActive() || body.isKinematicObject()) continue;
      if (!entry->children.empty() && body.getWorldTransform() != entry->boxed)
        owner_.UpdateBox(*entry);
    }
  }
  void applyGravity() override {
    for (BodyEntry* entry : owner_.stepped_) {
      if (entry->body->isActive()) entry->body->applyGravity();
    }
  }
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (BodyEntry* entry : owner_.stepped_) {
      btRigidBody& body = *entry->body;
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      body.applyDamping(timeStep);
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }
  // The solver has added the bodies it woke.
  void integrateTransforms(btScalar timeStep) override {
    owner_.SortStepped();
    auto& bodies = owner_.steppedBodies_;
    bodies.clear();
    for (BodyEntry* entry : owner_.stepped_)
      bodies.push_back(entry->body.get());
    if (!bodies.empty())
      integrateTransformsInternal(bodies.data(), static_cast<int>(bodies.size()), timeStep);
  }
  void updateActivationState(btScalar timeStep) override {
    const btVector3 still(0, 0, 0);
    for (btRigidBody* body : owner_.steppedBodies_) {
      body->updateDeactivation(timeStep);
      if (body->wantsSleeping()) {
        if (body->isStaticOrKinematicObject()) {
          body->setActivationState(ISLAND_SLEEPING);
        } else {
          if (body->getActivationState() == ACTIVE_TAG)
            body->setActivationState(WANTS_DEACTIVATION);
          if (body->getActivationState() == ISLAND_SLEEPING) {
            body->setAngularVelocity(still);
            body->setLinearVelocity(still);
          }
        }
      } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
        body->setActivationState(ACTIVE_TAG);
      }
    }
  }
  void synchronizeMotionStates() override {
    for (btRigidBody* body : owner_.steppedBodies_) {
      if (body->isActive()) synchronizeSingleMotionState(body);
    }
  }
  void clearForces() override {
    for (btRigidBody* body : owner_.steppedBodies_)
      body->clearForces();
  }
  // No body is given a motion threshold for continuous collision, so Bullet's pass would only
  // work out every awake body's next placement to compare it with none.
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
  // The first pass of a step: it also gathers the bodies the step visits.
  // Kinematic bodies are always among the non-static ones: the kinematic flag only changes
  // while a body is out of the world. Only those given a move, or moved the step before (and so
  // with a speed to set back), or changed by the world since, can change here.
  // One placed anew rather than given a move stands still (a placement sets both of Bullet's
  // frames): Bullet would work out its speed all the same, and read a small spin out of the
  // rounding of its turn.
  void saveKinematicState(btScalar timeStep) override {
    owner_.GatherStepped();
    const btVector3 still(0, 0, 0);
    auto& kinematics = owner_.kinematics_;
    size_t kept = 0;
    for (BodyEntry* entry : kinematics) {
      btRigidBody* body = entry->body.get();
      bool moving = false;
      if (body != nullptr && entry->inDynamics && body->getActivationState() != ISLAND_SLEEPING &&
          body->isKinematicObject()) {
        if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
          body->setLinearVelocity(still);
          body->setAngularVelocity(still);
          body->setInterpolationLinearVelocity(still);
          body->setInterpolationAngularVelocity(still);
        } else {
          body->saveKinematicState(timeStep);
          moving = true;
        }
      }
      entry->listedKinematic = moving;
      if (moving) kinematics[kept++] = entry;
    }
    kinematics.resize(kept);
  }

 private:
  PhysicsWorld& owner_;
};

PhysicsWorld* PhysicsWorld::Current() {
  return Instance().get();
}

PhysicsWorld& PhysicsWorld::Get() {
  auto& world = Instance();
  if (!world) world = std::make_unique<PhysicsWorld>();
  return *world;
}

void PhysicsWorld::Reset() {
  auto& world = Instance();
  if (!world) return;
  // Components that are still alive forget the world; they are gone with the old process.
  for (auto& entry : world->colliders_) {
    entry->collider->GetTransform()->Unwatch();
    entry->collider->entry_ = nullptr;
  }
  for (auto& body : world->Bodies()) {
    body->rigidbody->GetTransform()->Unwatch();
    body->rigidbody->entry_ = nullptr;
  }
  for (auto& joint : world->joints_)
    joint->joint->entry_ = nullptr;
  world.reset();
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(*this, configuration_.get())),
      broadphase_(std::make_unique<Broadphase>(kPlacedBoxMargin)),
      filter_(std::make_unique<BroadphaseFilter>(*this)),
      solver_(std::make_unique<Solver>(*this)),
      world_(std::make_unique<BulletWorld>(*this, dispatcher_.get(), broadphase_.get(),
                                           solver_.get(), configuration_.get())),
      gravity_(Physics::Gravity()) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBullet(gravity_));
  gDeactivationTime = kSleepAfter;
  gCalculateCombinedFrictionCallback = &AverageFriction;
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  std::fill(std::begin(layerCollides_), std::end(layerCollides_), Physics::kAllLayers);
  LoadProjectSettings();
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& joint : joints_) {
    if (joint->constraint) world_->removeConstraint(joint->constraint.get());
  }
  for (auto& entry : colliders_) {
    if (entry->object) world_->removeCollisionObject(entry->object.get());
  }
  for (auto& body : Bodies()) {
    if (body->inDynamics) world_->removeRigidBody(body->body.get());
  }
}

void PhysicsWorld::LoadProjectSettings() {
  if (!Resources::Exists("Project")) return;
  const Json* project = Resources::LoadJson("Project");
  if (project == nullptr || !project->is_object()) return;
  const auto iterations = project->find("solverIterations");
  if (iterations != project->end()) {
    if (iterations->is_number_integer() && *iterations >= 1 && *iterations <= 255) {
      world_->getSolverInfo().m_numIterations = iterations->get<int>();
    } else {
      Log::Error(
          "Project.json: \"solverIterations\" must be a whole number from 1 to 255; {} is kept",
          kSolverIterations);
    }
  }
  const auto matrix = project->find("collisionMatrix");
  if (matrix == project->end()) return;
  const Json* ignore =
      matrix->is_object() && matrix->contains("ignore") ? &(*matrix)["ignore"] : nullptr;
  if (ignore == nullptr || !ignore->is_array()) {
    Log::Error("Project.json: \"collisionMatrix\" needs an \"ignore\" list of layer name pairs");
    return;
  }
  for (const Json& pair : *ignore) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Log::Error("Project.json: collision matrix entry {} is not a pair of layer names",
                 pair.dump());
      continue;
    }
    const int a = ProjectSettings::NameToLayer(pair[0].get<std::string>());
    const int b = ProjectSettings::NameToLayer(pair[1].get<std::string>());
    if (a < 0 || b < 0) {
      Log::Error("Project.json: collision matrix entry {} names an unknown layer", pair.dump());
      continue;
    }
    SetLayersCollide(a, b, false);
  }
}

// Membership

void PhysicsWorld::AddCollider(Collider& collider) {
  if (colliderIndex_.count(&collider) != 0) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->id = collider.InstanceId();
  entry->order = nextOrder_++;
  collider.entry_ = entry.get();
  colliderIndex_[&collider] = entry.get();
  objects_[collider.GetGameObject()].colliders.push_back(entry.get());
  collider.GetTransform()->Watch();
  Touch(*entry);
  colliders_.push_back(std::move(entry));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  const auto it = colliderIndex_.find(&collider);
  if (it == colliderIndex_.end()) return;
  ColliderEntry* entry = it->second;
  ForgetPairsOf(entry->id);
  std::erase_if(ignoredPairs_, [id = entry->id](const std::pair<uint64_t, uint64_t>& p) {
    return p.first == id || p.second == id;
  });
  Unplace(*entry);
  // A compound may still point at the shape until its body is rebuilt.
  if (entry->shape) retired_.push_back(std::move(entry->shape));
  if (entry->pending) std::erase(pendingColliders_, entry);
  Forget(*collider.GetGameObject(), [entry](Mirrored& m) { std::erase(m.colliders, entry); });
  collider.GetTransform()->Unwatch();
  collider.entry_ = nullptr;
  colliderIndex_.erase(it);
  std::erase_if(colliders_, [entry](const auto& e) { return e.get() == entry; });
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  const GameObject* owner = rigidbody.GetGameObject();
  Mirrored& mirrored = objects_[owner];
  if (mirrored.body != nullptr) {
    Log::Warning("\"{}\" has more than one Rigidbody; only the first one moves it", owner->Name());
    return;
  }
  auto body = std::make_unique<BodyEntry>();
  body->rigidbody = &rigidbody;
  body->order = nextOrder_++;
  rigidbody.entry_ = body.get();
  mirrored.body = body.get();
  Transform* t = rigidbody.GetTransform();
  t->Watch();
  Touch(*body);
  body->slot = bodies_.size();
  bodies_.push_back(std::move(body));
  // The colliders below may belong to this body now.
  t->ForEachInHierarchy([this](Transform& below) { TouchObject(*below.GetGameObject()); });
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodyEntry* body = rigidbody.entry_;
  if (body == nullptr) return;
  // Its own colliders, not the level's: a shot leaving costs what it carries.
  std::vector<ColliderEntry*> riders = body->children;
  riders.insert(riders.end(), body->followers.begin(), body->followers.end());
  for (ColliderEntry* entry : riders) {
    Unplace(*entry);
    if (entry->shape) retired_.push_back(std::move(entry->shape));
    entry->body = nullptr;
    Touch(*entry);
  }
  if (body->pending) std::erase(pendingBodies_, body);
  if (body->body) {
    btVector3 lo;
    btVector3 hi;
    body->body->getAabb(lo, hi);
    RemoveFromWorld(*body->body);
    WakeAround(lo, hi);
  }
  rigidbody.velocity_ = Vector3::zero();
  rigidbody.angularVelocity_ = Vector3::zero();
  rigidbody.GetTransform()->Unwatch();
  rigidbody.entry_ = nullptr;
  Forget(*rigidbody.GetGameObject(), [](Mirrored& m) { m.body = nullptr; });
  Unlist(*body);
  bodies_[body->slot].reset();
  bodyGaps_ = true;
}

std::vector<std::unique_ptr<BodyEntry>>& PhysicsWorld::Bodies() {
  if (!bodyGaps_) return bodies_;
  bodyGaps_ = false;
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i)
    bodies_[i]->slot = i;
  return bodies_;
}

ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider) const {
  const auto it = colliderIndex_.find(&collider);
  return it == colliderIndex_.end() ? nullptr : it->second;
}

BodyEntry* PhysicsWorld::OwnerOf(const ColliderEntry& entry) const {
  // A body holds the colliders of its own object until it leaves the world, and lets go of them
  // then: a limb's colliders, synced whenever the limb moves, need no walk up the hierarchy.
  if (entry.body != nullptr && OnBodyTransform(entry)) return entry.body;
  for (const Transform* t = entry.collider->GetTransform(); t != nullptr; t = t->Parent()) {
    const auto it = objects_.find(t->GetGameObject());
    if (it != objects_.end() && it->second.body != nullptr) return it->second.body;
  }
  return nullptr;
}

// Pair rules

PhysicsWorld::Motion PhysicsWorld::MotionOf(const BodyEntry* body) {
  if (body == nullptr) return Motion::None;
  return body->rigidbody->IsKinematic() ? Motion::Kinematic : Motion::Dynamic;
}

// Rules that hold for every collider pair of two Bullet objects; Bullet caches the answer, so it
// depends only on what re-adds the objects when it changes (roles, triggers, kinematic flags).
bool PhysicsWorld::ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const {
  struct Side {
    const BodyEntry* body = nullptr;
    bool trigger = false;
    bool empty = false;
  };
  auto side = [](const btCollisionObject& o) {
    Side s;
    if (o.getUserIndex() == kBodyTag) {
      s.body = static_cast<const BodyEntry*>(o.getUserPointer());
      s.empty = s.body->children.empty();
    } else {
      const auto* entry = static_cast<const ColliderEntry*>(o.getUserPointer());
      s.body = entry->body;
      s.trigger = entry->trigger;
    }
    return s;
  };
  const Side sa = side(a);
  const Side sb = side(b);
  if (sa.empty || sb.empty) return false;
  if (sa.body != nullptr && sa.body == sb.body) return false;
  const Motion ma = MotionOf(sa.body);
  const Motion mb = MotionOf(sb.body);
  // Nobody would hear of a trigger's overlaps (a level's people each carry one about their limbs).
  if (sa.trigger || sb.trigger) return triggersHeard_ && (ma != Motion::None || mb != Motion::None);
  return ma == Motion::Dynamic || mb == Motion::Dynamic;
}

bool PhysicsWorld::Allows(const ColliderEntry& a, const ColliderEntry& b) const {
  if (a.body != nullptr && a.body == b.body) return false;
  if (!LayersCollide(a.collider->GetGameObject()->Layer(), b.collider->GetGameObject()->Layer()))
    return false;
  if (!ignoredPairs_.empty() && ignoredPairs_.count(std::minmax(a.id, b.id)) != 0) return false;
  const Motion ma = MotionOf(a.body);
  const Motion mb = MotionOf(b.body);
  if (a.trigger || b.trigger) return ma != Motion::None || mb != Motion::None;
  return ma == Motion::Dynamic || mb == Motion::Dynamic;
}

ColliderEntry* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (object->getUserIndex() == kColliderTag)
    return static_cast<ColliderEntry*>(object->getUserPointer());
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  const auto& children = body->children;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size())
    return children[static_cast<size_t>(childIndex)];
  return children.size() == 1 ? children.front() : nullptr;
}

void PhysicsWorld::Prune() {
  // Points go, manifolds stay: the list is read straight, without a call a pair.
  btPersistentManifold* const* manifolds = dispatcher_->getInternalManifoldPointer();
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = manifolds[i];
    // The solver passes over a pair that sleeps (the dead on the ground), and the contact calls
    // apply the rules to it themselves.
    if (Asleep(*manifold)) continue;
    for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      const ColliderEntry* a = ColliderAt(manifold->getBody0(), point.m_index0);
      const ColliderEntry* b = ColliderAt(manifold->getBody1(), point.m_index1);
      if (a == nullptr || b == nullptr || !Allows(*a, *b)) manifold->removeContactPoint(p);
    }
  }
}

bool PhysicsWorld::Asleep(const btPersistentManifold& manifold) {
  return !manifold.getBody0()->isActive() && !manifold.getBody1()->isActive();
}

void PhysicsWorld::SetLayersCollide(int layer1, int layer2, bool collide) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("layer collision between {} and {}: layers run from 0 to 31", layer1, layer2);
    return;
  }
  const auto a = static_cast<size_t>(layer1);
  const auto b = static_cast<size_t>(layer2);
  if (collide) {
    layerCollides_[a] |= 1u << b;
    layerCollides_[b] |= 1u << a;
  } else {
    layerCollides_[a] &= ~(1u << b);
    layerCollides_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
  return ((layerCollides_[static_cast<size_t>(layer1 & 31)] >> (layer2 & 31)) & 1u) != 0;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  const ColliderEntry* ea = EntryOf(a);
  const ColliderEntry* eb = EntryOf(b);
  if (ea == nullptr || eb == nullptr) {
    Log::Warning("IgnoreCollision needs both colliders in the physics world (\"{}\", \"{}\")",
                 a.Name(), b.Name());
    return;
  }
  if (ignore) {
    ignoredPairs_.insert(std::minmax(ea->id, eb->id));
  } else {
    ignoredPairs_.erase(std::minmax(ea->id, eb->id));
  }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  const ColliderEntry* ea = EntryOf(a);
  const ColliderEntry* eb = EntryOf(b);
  return ea != nullptr && eb != nullptr && ignoredPairs_.count(std::minmax(ea->id, eb->id)) != 0;
}

int PhysicsWorld::SolverIterations() const {
  return world_->getSolverInfo().m_numIterations;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  for (auto& body : Bodies()) {
    if (body->body) ApplyMotion(*body);
  }
}

// Bullet objects

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() {
  return *world_;
}

void PhysicsWorld::AddToWorld(btCollisionObject& object) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    auto& entry = *static_cast<BodyEntry*>(body->getUserPointer());
    if (!entry.rigidbody->isKinematic_) ListAwake(entry);
    if (FliesAlone(entry)) return;
    world_->addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet adds the box without the reach of its contacts; a kinematic body's box is not
    // updated again until it moves.
    UpdateBox(entry);
    entry.inDynamics = true;
    if (!joints_.empty()) jointsDirty_ = true;
  } else {
    world_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  }
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject& object) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    auto& entry = *static_cast<BodyEntry*>(body->getUserPointer());
    // Bullet would go on solving a constraint whose body has left the world.
    DetachJoints(entry);
    if (entry.inDynamics) world_->removeRigidBody(body);
    entry.inDynamics = false;
  } else {
    world_->removeCollisionObject(&object);
  }
}

void PhysicsWorld::Readd(btCollisionObject& object) {
  RemoveFromWorld(object);
  AddToWorld(object);
}

void PhysicsWorld::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
  struct WakeCallback : btBroadphaseAabbCallback {
    explicit WakeCallback(PhysicsWorld& world) : world(world) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody* body = btRigidBody::upcast(object);
          body && !body->isStaticOrKinematicObject())
        world.Wake(*static_cast<BodyEntry*>(body->getUserPointer()));
      return true;
    }
    PhysicsWorld& world;
  };
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  WakeCallback wake(*this);
  broadphase_->aabbTest(aabbMin - pad, aabbMax + pad, wake);
}

void PhysicsWorld::Wake(BodyEntry& entry) {
  if (!entry.body) return;
  entry.body->activate(true);
  ListAwake(entry);
}

void PhysicsWorld::ListAwake(BodyEntry& entry) {
  ListOnce(entry.listedAwake, awake_, entry);
}

void PhysicsWorld::Moving(BodyEntry& entry) {
  ListOnce(entry.listedMover, movers_, entry);
}

void PhysicsWorld::ListKinematic(BodyEntry& entry) {
  ListOnce(entry.listedKinematic, kinematics_, entry);
}

void PhysicsWorld::GatherStepped() {
  stepped_.clear();
  for (BodyEntry* entry : awake_) {
    if (entry->body && entry->inDynamics) stepped_.push_back(entry);
  }
  SortStepped();
  steppedBodies_.clear();
  for (BodyEntry* entry : stepped_)
    steppedBodies_.push_back(entry->body.get());
}

void PhysicsWorld::SortStepped() {
  std::sort(stepped_.begin(), stepped_.end(), [](const BodyEntry* a, const BodyEntry* b) {
    return a->dynamicsSlot < b->dynamicsSlot;
  });
}

void PhysicsWorld::Unlist(BodyEntry& entry) {
  for (auto* list : {&awake_, &movers_, &kinematics_, &withVelocity_})
    std::erase(*list, &entry);
}

void PhysicsWorld::Place(ColliderEntry& entry) {
  if (entry.role == ColliderRole::Child) {
    entry.body->children.push_back(&entry);
    MarkBodyDirty(*entry.body);
    return;
  }
  if (entry.role == ColliderRole::Follower) entry.body->followers.push_back(&entry);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(entry.shape.get());
  object->setFriction(kFriction);
  object->setWorldTransform(entry.frame);
  object->setInterpolationWorldTransform(entry.frame);
  object->setUserPointer(&entry);
  object->setUserIndex(kColliderTag);
  int flags = entry.role == ColliderRole::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                 : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Static objects rest, so sleeping bodies on them cost nothing; followers are always awake.
  object->forceActivationState(entry.role == ColliderRole::Static ? ISLAND_SLEEPING
                                                                  : DISABLE_DEACTIVATION);
  entry.object = std::move(object);
  AddToWorld(*entry.object);
  if (entry.role == ColliderRole::Static) {
    btVector3 lo;
    btVector3 hi;
    entry.object->getCollisionShape()->getAabb(entry.frame, lo, hi);
    WakeAround(lo, hi);
  }
}

void PhysicsWorld::Unplace(ColliderEntry& entry) {
  switch (entry.role) {
    case ColliderRole::Follower:
      std::erase(entry.body->followers, &entry);
      [[fallthrough]];
    case ColliderRole::Static: {
      btVector3 lo;
      btVector3 hi;
      entry.object->getCollisionShape()->getAabb(entry.object->getWorldTransform(), lo, hi);
      RemoveFromWorld(*entry.object);
      entry.object.reset();
      WakeAround(lo, hi);
      break;
    }
    case ColliderRole::Child: {
      std::erase(entry.body->children, &entry);
      MarkBodyDirty(*entry.body);
      entry.child = -1;
      break;
    }
    case ColliderRole::Unplaced:
      break;
  }
  entry.role = ColliderRole::Unplaced;
}

// Sync

void PhysicsWorld::Touch(ColliderEntry& entry) {
  ListOnce(entry.pending, pendingColliders_, entry);
}

void PhysicsWorld::Touch(BodyEntry& body) {
  ListOnce(body.pending, pendingBodies_, body);
}

void PhysicsWorld::TouchObject(const GameObject& object) {
  const auto it = objects_.find(&object);
  if (it == objects_.end()) return;
  if (it->second.body != nullptr) Touch(*it->second.body);
  for (ColliderEntry* entry : it->second.colliders)
    Touch(*entry);
}

template <class Change>
void PhysicsWorld::Forget(const GameObject& object, Change change) {
  const auto it = objects_.find(&object);
  if (it == objects_.end()) return;
  change(it->second);
  if (it->second.body == nullptr && it->second.colliders.empty()) objects_.erase(it);
}

void PhysicsWorld::MarkBodyDirty(BodyEntry& body) {
  body.dirty = true;
  Touch(body);
}

void PhysicsWorld::Refresh() {
  if (!pendingColliders_.empty() || !pendingBodies_.empty() || jointsDirty_ ||
      Transform::AnyWatchedMoved())
    Sync();
}

void PhysicsWorld::Sync() {
  Transform::TakeWatchedMoved(moved_);
  for (const Transform* t : moved_)
    TouchObject(*t->GetGameObject());
  // In registration order, colliders before bodies (a collider's sync may touch its body), so
  // every run is the same run.
  const auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
  std::sort(pendingColliders_.begin(), pendingColliders_.end(), byOrder);
  for (ColliderEntry* entry : pendingColliders_) {
    entry->pending = false;
    SyncCollider(*entry);
  }
  pendingColliders_.clear();
  std::sort(pendingBodies_.begin(), pendingBodies_.end(), byOrder);
  for (BodyEntry* body : pendingBodies_) {
    body->pending = false;
    SyncBody(*body);
  }
  pendingBodies_.clear();
  retired_.clear();
  if (jointsDirty_) UpdateJoints();
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
  const Collider& collider = *entry.collider;
  const Transform* t = collider.GetTransform();
  BodyEntry* owner = OwnerOf(entry);
  const bool trigger = collider.IsTrigger();
  const ColliderRole role = owner == nullptr                    ? ColliderRole::Static
                            : (trigger || collider.IsConcave()) ? ColliderRole::Follower
                                                                : ColliderRole::Child;
  const Vector3 position = t->Position();
  const Quaternion rotation = t->Rotation();
  const Vector3 scale = t->LossyScale();
  const bool reshape =
      !entry.shape || scale != entry.scale || collider.GeometryVersion() != entry.geometry;
  const bool moved = position != entry.position || rotation != entry.rotation;
  if (moved || reshape) {
    entry.frame = ToBullet(t->TransformPoint(collider.Center()), rotation);
    entry.position = position;
    entry.rotation = rotation;
  }
  if (owner != entry.body || role != entry.role || trigger != entry.trigger || reshape) {
    Unplace(entry);
    if (reshape) {
      if (entry.shape) retired_.push_back(std::move(entry.shape));
      entry.shape = collider.CreateShape(scale);
      entry.scale = scale;
      entry.geometry = collider.GeometryVersion();
    }
    entry.body = owner;
    entry.role = role;
    entry.trigger = trigger;
    if (owner != nullptr && collider.IsConcave() && !trigger && !owner->rigidbody->IsKinematic()) {
      Log::Warning(
          "triangle mesh \"{}\" cannot be part of the moving body \"{}\"; it follows "
          "the body without pushing (make the mesh convex or the body kinematic)",
          collider.Name(), owner->rigidbody->Name());
    }
    Place(entry);
    return;
  }
  // A child that moved against its body makes the body rebuild. One on the body's own transform
  // cannot: what moved it moved the body too (and the body was told, or wrote the move itself).
  if (moved && entry.body != nullptr && !OnBodyTransform(entry)) Touch(*entry.body);
  if (moved && entry.object) {
    // Bullet wakes nothing for a static object that moves: the world wakes what it leaves and
    // what it reaches. A trigger pushes nothing, so only a trigger listener could tell (a level's
    // people each carry one as they walk).
    const bool wakes = role == ColliderRole::Static && (!trigger || ITriggerListener::Live() > 0);
    btVector3 oldLo;
    btVector3 oldHi;
    if (wakes) entry.shape->getAabb(entry.object->getWorldTransform(), oldLo, oldHi);
    entry.object->setWorldTransform(entry.frame);
    entry.object->setInterpolationWorldTransform(entry.frame);
    world_->updateSingleAabb(entry.object.get());
    if (wakes) {
      btVector3 lo;
      btVector3 hi;
      entry.shape->getAabb(entry.frame, lo, hi);
      WakeAround(oldLo, oldHi);
      WakeAround(lo, hi);
    }
  }
}

bool PhysicsWorld::OnBodyTransform(const ColliderEntry& entry) {
  // An object has one transform.
  return entry.collider->GetGameObject() == entry.body->rigidbody->GetGameObject();
}

void PhysicsWorld::SyncBody(BodyEntry& body) {
  const Transform* t = body.rigidbody->GetTransform();
  const Vector3 position = t->Position();
  const Quaternion rotation = t->Rotation();
  body.depth = Depth(t);
  if (!body.dirty) {
    // Colliders on the body's own transform are the common case and need no inverse.
    std::optional<btTransform> toLocal;
    for (const ColliderEntry* child : body.children) {
      if (OnBodyTransform(*child)) continue;
      if (!toLocal) toLocal = ToBullet(position, rotation).inverse();
      if (!Near(*toLocal * child->frame, child->localFrame)) {
        body.dirty = true;
        break;
      }
    }
  }
  if (body.dirty) {
    Rebuild(body);
  } else if (position != body.position || rotation != body.rotation) {
    Teleport(body, position, rotation);
  }
}

void PhysicsWorld::Rebuild(BodyEntry& body) {
  Rigidbody& rb = *body.rigidbody;
  const Transform* t = rb.GetTransform();
  const Vector3 position = t->Position();
  const Quaternion rotation = t->Rotation();
  const btTransform pose = ToBullet(position, rotation);
  const btTransform toLocal = pose.inverse();

  auto compound = std::make_unique<BodyShape>();
  std::vector<btScalar> masses;
  for (size_t i = 0; i < body.children.size(); ++i) {
    ColliderEntry& child = *body.children[i];
    child.child = static_cast<int>(i);
    child.localFrame = toLocal * child.frame;
    compound->addChildShape(child.localFrame, child.shape.get());
    masses.push_back(std::max(Volume(*child.shape), btScalar(1e-9f)));
  }
  if (body.children.empty()) {
    body.centerOfMass = btTransform::getIdentity();
    body.unitInertia = btVector3(1, 1, 1) / 6;
  } else {
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btScalar total = std::accumulate(masses.begin(), masses.end(), btScalar(0));
    const btTransform toPrincipal = principal.inverse();
    for (size_t i = 0; i < body.children.size(); ++i) {
      compound->updateChildTransform(static_cast<int>(i),
                                     toPrincipal * body.children[i]->localFrame, false);
    }
    compound->recalculateLocalAabb();
    body.centerOfMass = principal;
    body.unitInertia = inertia / total;
  }

  if (!body.body) {
    const btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, compound.get(),
                                                        body.unitInertia * rb.mass_);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setFriction(kFriction);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyTag);
    body.body->setLinearVelocity(ToBullet(rb.velocity_));
    body.body->setAngularVelocity(ToBullet(rb.angularVelocity_));
  } else {
    RemoveFromWorld(*body.body);
    body.body->setCollisionShape(compound.get());
  }
  body.compound = std::move(compound);
  ApplyMotion(body);
  const btTransform world = pose * body.centerOfMass;
  body.body->setWorldTransform(world);
  body.body->setInterpolationWorldTransform(world);
  body.written = world;
  AddToWorld(*body.body);
  if (!rb.isKinematic_) Wake(body);
  body.position = position;
  body.rotation = rotation;
  body.dirty = false;
}

// Bodies

bool PhysicsWorld::FliesAlone(const BodyEntry& entry) {
  const btRigidBody& body = *entry.body;
  return !entry.rigidbody->isKinematic_ && entry.children.empty() && entry.followers.empty() &&
         entry.joints == 0 && body.isActive() && body.getGravity().isZero() &&
         body.getTotalForce().isZero() && body.getTotalTorque().isZero() &&
         body.getAngularVelocity().isZero() &&
         body.getLinearVelocity().length2() >= kSleepLinear * kSleepLinear;
}

void PhysicsWorld::PlaceBody(BodyEntry& entry) {
  const bool alone = FliesAlone(entry);
  if (alone != entry.inDynamics) return;
  if (alone) {
    RemoveFromWorld(*entry.body);
  } else {
    AddToWorld(*entry.body);
  }
}

void PhysicsWorld::ApplyMotion(BodyEntry& entry) {
  const Rigidbody& rb = *entry.rigidbody;
  btRigidBody& body = *entry.body;
  const int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (rb.isKinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Not static: Bullet then keeps deriving the velocity a kinematic move gives to contacts.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
    ListKinematic(entry);
  } else {
    body.setMassProps(rb.mass_, entry.unitInertia * rb.mass_);
    body.setCollisionFlags(flags);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    ListAwake(entry);
  }
  body.updateInertiaTensor();
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBullet(gravity_) : btVector3(0, 0, 0));
  const RigidbodyConstraints c = rb.constraints_;
  auto free = [c](RigidbodyConstraints flag) {
    return HasAny(c, flag) ? btScalar(0) : btScalar(1);
  };
  body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
  body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
  body.setDamping(0, 0);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
}

void PhysicsWorld::KinematicChanged(BodyEntry& entry) {
  if (!entry.body) return;
  RemoveFromWorld(*entry.body);
  entry.body->setLinearVelocity(btVector3(0, 0, 0));
  entry.body->setAngularVelocity(btVector3(0, 0, 0));
  ApplyMotion(entry);
  AddToWorld(*entry.body);
  Wake(entry);
  entry.hasMoveTarget = false;
  // Its followers, in registration order as ever, so the world's pairs come in the same order.
  std::vector<ColliderEntry*> followers = entry.followers;
  std::sort(followers.begin(), followers.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->order < b->order; });
  for (ColliderEntry* follower : followers)
    Readd(*follower->object);
}

void PhysicsWorld::MassChanged(BodyEntry& entry) {
  if (entry.body) ApplyMotion(entry);
}

void PhysicsWorld::Teleport(BodyEntry& entry, const Vector3& position, const Quaternion& rotation) {
  entry.position = position;
  entry.rotation = rotation;
  if (!entry.body) return;
  const btTransform world = ToBullet(position, rotation) * entry.centerOfMass;
  entry.body->setWorldTransform(world);
  // The previous placement goes too, so a kinematic body gets no speed from the jump.
  entry.body->setInterpolationWorldTransform(world);
  entry.written = world;
  if (entry.inDynamics) UpdateBox(entry);
  if (entry.rigidbody->isKinematic_) {
    ListKinematic(entry);
  } else {
    Wake(entry);
  }
}

void PhysicsWorld::UpdateBox(BodyEntry& entry) {
  btRigidBody& body = *entry.body;
  btVector3 lo;
  btVector3 hi;
  entry.compound->Box(body.getWorldTransform(), lo, hi);
  broadphase_->SetObjectBox(body, lo, hi);
  entry.boxed = body.getWorldTransform();
}

// Step

void PhysicsWorld::Step(float seconds) {
  if (seconds <= 0) return;
  Sync();
  Bodies();
  for (BodyEntry* entry : withVelocity_) {
    entry->velocityBeforeStep = Vector3::zero();
    entry->listedVelocity = false;
  }
  withVelocity_.clear();
  const auto hasVelocity = [this](BodyEntry& entry, const Vector3& velocity) {
    entry.velocityBeforeStep = velocity;
    ListOnce(entry.listedVelocity, withVelocity_, entry);
  };
  // In registration order, as the broadphase boxes move and the bodies join and leave Bullet's
  // world, so every run is the same run.
  const auto byOrder = [](const BodyEntry* a, const BodyEntry* b) { return a->order < b->order; };
  std::sort(movers_.begin(), movers_.end(), byOrder);
  for (BodyEntry* entry : movers_) {
    if (!entry->body || !entry->rigidbody->isKinematic_ || !entry->hasMoveTarget) continue;
    hasVelocity(*entry, (entry->movePosition - entry->position) / seconds);
    entry->body->setWorldTransform(ToBullet(entry->movePosition, entry->moveRotation) *
                                   entry->centerOfMass);
    if (entry->inDynamics) UpdateBox(*entry);
    ListKinematic(*entry);
  }
  std::sort(awake_.begin(), awake_.end(), byOrder);
  for (BodyEntry* entry : awake_) {
    if (!entry->body || entry->rigidbody->isKinematic_) continue;
    btRigidBody& body = *entry->body;
    const Rigidbody& rb = *entry->rigidbody;
    hasVelocity(*entry, ToEngine(body.getLinearVelocity()));
    if (!body.isActive()) continue;
    body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1 - rb.drag_ * seconds));
    body.setAngularVelocity(body.getAngularVelocity() *
                            std::max(0.0f, 1 - rb.angularDrag_ * seconds));
    ClampSpin(body, rb.maxAngularVelocity_);
  }
  // Only an awake body can start or stop flying alone.
  for (size_t i = 0; i < awake_.size(); ++i) {
    if (awake_[i]->body) PlaceBody(*awake_[i]);
  }
  // The first trigger listener to come makes the triggers look for what they overlap.
  const bool triggersHeard = ITriggerListener::Live() > 0;
  if (triggersHeard && !triggersHeard_) {
    triggersHeard_ = true;
    for (auto& entry : colliders_) {
      if (entry->trigger && entry->object) Readd(*entry->object);
    }
  }
  triggersHeard_ = triggersHeard;
  triggerTouches_.clear();
  world_->stepSimulation(seconds, 0, seconds);
  // What Bullet's step does to a body that flies alone: it travels, stays awake and never
  // starts to fall asleep.
  for (BodyEntry* entry : awake_) {
    if (!entry->body || entry->inDynamics) continue;
    btRigidBody& body = *entry->body;
    btTransform world = body.getWorldTransform();
    world.setOrigin(world.getOrigin() + body.getLinearVelocity() * seconds);
    body.setWorldTransform(world);
    body.setInterpolationWorldTransform(world);
    body.setActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  // Bullet leaves the broadphase boxes where the bodies started; queries need where they are.
  world_->updateAabbs();
  WriteBack();
  // What fell asleep or turned kinematic in the step leaves the list; what wakes it again
  // brings it back.
  std::erase_if(awake_, [](BodyEntry* entry) {
    const bool awake = entry->body && !entry->rigidbody->isKinematic_ && entry->body->isActive();
    entry->listedAwake = awake;
    return !awake;
  });
  GatherContacts();
  DeliverContacts();
}

void PhysicsWorld::WriteBack() {
  written_.clear();
  const auto write = [this](BodyEntry& entry) { ListOnce(entry.listedWrite, written_, entry); };
  // The awake dynamic bodies, and the kinematic ones given somewhere to move to: the standing
  // and walking people's limbs and the sleeping dead are left out.
  for (BodyEntry* entry : awake_) {
    if (entry->body && !entry->rigidbody->isKinematic_) write(*entry);
  }
  for (BodyEntry* entry : movers_) {
    entry->listedMover = false;
    if (entry->body && entry->rigidbody->isKinematic_ && entry->hasMoveTarget) write(*entry);
  }
  movers_.clear();
  // Parents first, so a child's world placement is set against its parent's new one; within a
  // depth, in registration order.
  const auto parentsFirst = [](const BodyEntry* a, const BodyEntry* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->order < b->order;
  };
  std::sort(written_.begin(), written_.end(), parentsFirst);
  movedMirrors_.clear();
  for (size_t next = 0; next < written_.size();) {
    const int depth = written_[next]->depth;
    for (; next < written_.size() && written_[next]->depth == depth; ++next) {
      BodyEntry* entry = written_[next];
      Transform* t = entry->rigidbody->GetTransform();
      if (entry->rigidbody->isKinematic_) {
        entry->hasMoveTarget = false;
        t->SetPositionAndRotation(entry->movePosition, entry->moveRotation);
      } else {
        ClampSpin(*entry->body, entry->rigidbody->maxAngularVelocity_);
        const btTransform& world = entry->body->getWorldTransform();
        // A body that did not move is still written when a moved parent body carried it off.
        if (world == entry->written && t->Position() == entry->position &&
            t->Rotation() == entry->rotation)
          continue;
        entry->written = world;
        if (entry->inDynamics) {
          const btTransform pose = world * entry->centerOfMass.inverse();
          t->SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        } else {
          // Alone it only travels, about its transform's origin; its turn stays the transform's.
          t->SetPosition(ToEngine(world.getOrigin()));
        }
      }
      entry->position = t->Position();
      entry->rotation = t->Rotation();
    }
    // Only this pass has placed anything since the step's sync. A sleeping body below one it
    // wrote was carried off, and is written back in its place among the deeper ones.
    Transform::TakeWatchedMoved(carried_);
    bool joined = false;
    for (const Transform* t : carried_) {
      const auto it = objects_.find(t->GetGameObject());
      if (it == objects_.end()) continue;
      movedMirrors_.emplace_back(t, &it->second);
      BodyEntry* body = it->second.body;
      if (body == nullptr || !body->body || body->listedWrite || body->rigidbody->isKinematic_ ||
          body->depth <= depth)
        continue;
      write(*body);
      joined = true;
    }
    if (joined)
      std::sort(written_.begin() + static_cast<std::ptrdiff_t>(next), written_.end(), parentsFirst);
  }
  for (BodyEntry* entry : written_)
    entry->listedWrite = false;
  // The bodies written are where the world has them; what rides on them (colliders, a body
  // carried off by its parent) still follows at the next sync.
  for (const auto& [t, mirrored] : movedMirrors_) {
    for (ColliderEntry* collider : mirrored->colliders)
      Touch(*collider);
    BodyEntry* body = mirrored->body;
    if (body != nullptr && (t->Position() != body->position || t->Rotation() != body->rotation))
      Touch(*body);
  }
}

}  // namespace eng
