#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "math/Bounds.h"
#include "math/ColumnGrid.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "physics/BodyShape.h"
#include "physics/Broadphase.h"
#include "physics/Collision.h"
#include "physics/Physics.h"

namespace eng {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
struct BodyEntry;

// Where a collider's shape sits in the Bullet world: in no place yet, as a static object of its
// own, as a child of its body's compound shape, or as an object of its own that follows its body
// (triggers and triangle meshes, which a compound cannot carry).
enum class ColliderRole { Unplaced, Static, Child, Follower };

// Whether a listener of one kind (of contacts or of triggers) sits on a collider's object or on
// its body's: worked out again once a listener of that kind has been made since, or the body
// changed.
struct HeardBy {
  uint64_t made = UINT64_MAX;  // listeners made when it was worked out
  uint64_t body = UINT64_MAX;  // the body's registration order then (the maximum for none)
  bool heard = false;
};

// A collider in the world.
struct ColliderEntry {
  Collider* collider = nullptr;
  uint64_t id = 0;
  BodyEntry* body = nullptr;
  ColliderRole role = ColliderRole::Unplaced;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;            // static and follower roles
  int child = -1;                                       // index in the body's compound
  btTransform frame = btTransform::getIdentity();       // world frame of the shape
  btTransform localFrame = btTransform::getIdentity();  // frame in the body's transform space
  // Readings of the transform at the last sync, to notice moves.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  uint32_t geometry = 0;
  bool trigger = false;
  uint64_t order = 0;    // of registration
  bool pending = false;  // to be synced
  HeardBy collisionListeners;
  HeardBy triggerListeners;
  // The contact gathering that last asked whether its object is heard, and the answer.
  uint64_t heardAt = 0;
  bool anyHeard = false;
};

// A rigid body in the world: one Bullet body whose compound shape holds its solid colliders.
struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<BodyShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;
  // Its triggers and triangle meshes, objects of their own that follow it.
  std::vector<ColliderEntry*> followers;
  // The centre-of-mass frame in the transform's space (Bullet bodies turn about their origin).
  btTransform centerOfMass = btTransform::getIdentity();
  btVector3 unitInertia{1, 1, 1};  // principal inertia per unit of mass
  // The transform's placement as last read or written.
  Vector3 position;
  Quaternion rotation;
  bool dirty = true;
  bool hasMoveTarget = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  Vector3 velocityBeforeStep;
  // The Bullet placement last written to the transform.
  btTransform written = btTransform::getIdentity();
  // The Bullet placement its broadphase box was last set at.
  btTransform boxed = btTransform::getIdentity();
  int depth = 0;
  uint64_t order = 0;    // of registration
  bool pending = false;  // to be synced
  // In Bullet's world; a body that flies alone is moved by the world itself instead.
  bool inDynamics = false;
  int joints = 0;         // constraints made with it
  size_t slot = 0;        // in the world's list of bodies
  int dynamicsSlot = -1;  // in Bullet's list of moving bodies, while in its world
  // In the world's lists of bodies that may be awake, that were given a move, that a kinematic
  // step has to settle, and that have a velocity before the step.
  bool listedAwake = false;
  bool listedMover = false;
  bool listedKinematic = false;
  bool listedVelocity = false;
  bool listedWrite = false;
  // The contact gathering that last asked whether any of its children is heard, and the answer.
  uint64_t heardAt = 0;
  bool anyHeard = false;
};

// A joint in the world. Its frames are kept in the spaces of the two bodies' transforms (the
// connected body first; the world when there is none), so a body whose centre of mass moves can
// be joined again at the same rest pose.
struct JointEntry {
  Joint* joint = nullptr;
  bool framesKnown = false;
  btTransform frameConnected = btTransform::getIdentity();
  btTransform frameOwn = btTransform::getIdentity();
  std::unique_ptr<btTypedConstraint> constraint;
  // The bodies the constraint was made with.
  BodyEntry* connected = nullptr;
  BodyEntry* own = nullptr;
};

// A shape moved through the world by a query; a null shape is a ray.
struct CastQuery {
  Vector3 origin;     // the shape's centre at the start
  Vector3 direction;  // unit length, or zero
  float maxDistance = 0;
  const btConvexShape* shape = nullptr;
  btQuaternion orientation = btQuaternion::getIdentity();
  uint32_t layerMask = Physics::kAllLayers;
  bool hitTriggers = true;
  bool all = false;
};

// The process's physics world: a Bullet dynamics world mirroring the enabled colliders and the
// active bodies, kept in step with their transforms, stepped once per fixed step, and the source
// of contact calls and query answers. Made on first use after an engine start, gone at a reset.
// A sync visits only what changed since the last one: colliders and bodies whose transforms were
// placed anew (they are watched), that joined, or whose shape, trigger flag or owner changed;
// the resting scenery of a level costs a step nothing.
class PhysicsWorld {
 public:
  static PhysicsWorld* Current();
  static PhysicsWorld& Get();
  static void Reset();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Membership follows the components' enable and disable calls.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);

  // The collider's shape or trigger flag changed: the next sync (or query) sees it.
  void MarkDirty(ColliderEntry& entry) { Touch(entry); }
  // Syncs when a transform or a component changed since the last sync.
  void Refresh();
  void Sync();
  // One Bullet step of exactly `seconds`, then the contact and trigger calls.
  void Step(float seconds);

  // Body changes made by Rigidbody.
  // Wakes a dynamic body; what wakes one goes through here, so that the step finds it.
  void Wake(BodyEntry& body);
  // A kinematic body was given a move for the next step.
  void Moving(BodyEntry& body);
  void ApplyMotion(BodyEntry& body);
  void KinematicChanged(BodyEntry& body);
  void MassChanged(BodyEntry& body);
  void Teleport(BodyEntry& body, const Vector3& position, const Quaternion& rotation);

  // The hits of a ray or a moving shape into `hits` (cleared first), nearest first; at most the
  // nearest unless query.all. The list is the caller's, so one that casts every step reuses it.
  void Cast(const CastQuery& query, std::vector<RaycastHit>& hits);
  // The nearest hit; false when there is none.
  bool CastNearest(const CastQuery& query, RaycastHit& hit);
  // Colliders overlapping the shape, ordered by creation; just the first found when firstOnly.
  std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& frame,
                                 uint32_t layerMask, bool hitTriggers, bool firstOnly);
  // The column queries of Physics::RaycastColumns and CheckCapsuleColumns, on checked input:
  // `hits` and `overlapping` come sized to the grid and cleared.
  void CastDownColumns(const ColumnGrid& grid, float top, float length, uint32_t layerMask,
                       bool hitTriggers, std::vector<RaycastHit>& hits);
  void OverlapColumns(const ColumnGrid& grid, const std::vector<float>& bottoms, float rise,
                      float radius, uint32_t layerMask, bool hitTriggers,
                      std::vector<uint8_t>& overlapping);
  Vector3 ClosestPoint(const ColliderEntry& entry, const Vector3& point) const;
  Bounds BoundsOf(const ColliderEntry& entry) const;

  // Times a step's solver goes over the contacts and joints: Project.json's "solverIterations",
  // ten without it.
  int SolverIterations() const;

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;
  void SetLayersCollide(int layer1, int layer2, bool collide);
  bool LayersCollide(int layer1, int layer2) const;

  // Drops the contact points of pairs that may not touch (layers, ignored pairs); runs inside
  // the step between collision detection and the solver. Pairs whose two sides sleep are left
  // as they are.
  void Prune();

 private:
  // What a Bullet object's user pointer holds.
  static constexpr int kColliderTag = 1;
  static constexpr int kBodyTag = 2;

  enum class Motion { None, Kinematic, Dynamic };
  using PairKey = std::tuple<uint64_t, uint64_t, bool>;  // lower id, higher id, trigger pair
  struct PairState {
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    std::vector<ContactPoint> contacts;  // seen from a
    Vector3 impulse;                     // on a
    Vector3 velocityA;                   // the bodies' velocities before the step
    Vector3 velocityB;
  };
  // What the world mirrors of each object: its body (or none) and its colliders.
  struct Mirrored {
    BodyEntry* body = nullptr;
    std::vector<ColliderEntry*> colliders;
  };
  class BroadphaseFilter;
  class BulletWorld;
  class Solver;
  class Dispatcher;
  struct CastState;

  ColliderEntry* EntryOf(const Collider& collider) const;
  BodyEntry* OwnerOf(const ColliderEntry& entry) const;
  static Motion MotionOf(const BodyEntry* body);
  bool ObjectsMayPair(const btCollisionObject& a, const btCollisionObject& b) const;
  bool Allows(const ColliderEntry& a, const ColliderEntry& b) const;
  static bool Asleep(const btPersistentManifold& manifold);
  ColliderEntry* ColliderAt(const btCollisionObject* object, int childIndex) const;
  void CollidersOf(const btCollisionObject& object, std::vector<ColliderEntry*>& out) const;

  // Queue for the next sync.
  void Touch(ColliderEntry& entry);
  void Touch(BodyEntry& body);
  void TouchObject(const GameObject& object);
  // Applies `change` to the object's record and drops the record once it mirrors nothing.
  template <class Change>
  void Forget(const GameObject& object, Change change);
  void MarkBodyDirty(BodyEntry& body);
  void SyncCollider(ColliderEntry& entry);
  void SyncBody(BodyEntry& body);
  // Whether a child collider sits on its body's own transform, so it cannot move against it.
  static bool OnBodyTransform(const ColliderEntry& entry);
  void Place(ColliderEntry& entry);
  void Unplace(ColliderEntry& entry);
  void Rebuild(BodyEntry& body);
  // A dynamic body without colliders, joints, gravity, forces or spin, awake and too fast to
  // fall asleep, meets nothing and keeps its velocity: it needs nothing of Bullet.
  static bool FliesAlone(const BodyEntry& body);
  // Moves the body into or out of Bullet's world as FliesAlone says.
  void PlaceBody(BodyEntry& body);
  // The bodies in registration order, without the places of removed ones.
  std::vector<std::unique_ptr<BodyEntry>>& Bodies();
  void AddToWorld(btCollisionObject& object);
  void RemoveFromWorld(btCollisionObject& object);
  void Readd(btCollisionObject& object);
  // Sets the body's broadphase box where the body stands.
  void UpdateBox(BodyEntry& body);
  void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
  // Keeps the body in the list of those that may be awake.
  void ListAwake(BodyEntry& body);
  // Keeps the kinematic body in the list of those whose speed the next step works out.
  void ListKinematic(BodyEntry& body);
  // Takes a removed body out of the step's lists.
  void Unlist(BodyEntry& body);
  // The bodies of awake_ in Bullet's world into stepped_, in Bullet's order.
  void GatherStepped();
  void SortStepped();
  void WriteBack();
  // The collision matrix and the solver's iterations of content/Project.json.
  void LoadProjectSettings();
  btDiscreteDynamicsWorld& Dynamics();
  // Takes out of the Bullet world every constraint made with the body, to be made again.
  void DetachJoints(const BodyEntry& body);
  void BuildJoint(JointEntry& entry);
  void DropConstraint(JointEntry& entry);
  void UpdateJoints();

  // A cast walks the broadphase's boxes along its path, nearer ones first, and tests the
  // colliders of the objects it reaches exactly.
  void Traverse(CastState& cast, const btDbvtNode* root);
  void TestEntry(CastState& cast, const ColliderEntry& entry);

  // A shape of a Bullet object with its place in the world.
  struct Leaf {
    ColliderEntry* entry = nullptr;
    const btConvexShape* shape = nullptr;
    btTransform frame;
  };
  // The convex shapes of the object; false when one of them is not convex.
  bool LeavesOf(const btCollisionObject& object, std::vector<Leaf>& leaves) const;
  // A pair with a trigger needs to know only whether its shapes touch, not the contact points
  // Bullet would work out (with a penetration depth for every overlapping pair): this finds it
  // with a GJK test per pair of shapes. False leaves the pair to Bullet (a triangle mesh).
  // Asked for every pair Bullet tests, nearly all of them solid: those are answered here.
  bool TouchTriggers(const btCollisionObject& a, const btCollisionObject& b) {
    return (!a.hasContactResponse() || !b.hasContactResponse()) && TouchTriggerShapes(a, b);
  }
  // The same for a pair with a trigger.
  bool TouchTriggerShapes(const btCollisionObject& a, const btCollisionObject& b);

  // Whether a listener of the kind could hear of the entry's contacts; a pair that neither of
  // its colliders' listeners could hear of is neither tested nor gathered.
  template <class Listener>
  static bool Heard(ColliderEntry& entry);
  // Works the answer out again and keeps it in `cache`.
  template <class Listener>
  static bool Hear(const ColliderEntry& entry, HeardBy& cache, uint64_t body);
  // Whether a listener of either kind could hear of a contact of one of the object's colliders;
  // worked out once per gathering of the contacts.
  bool AnyHeard(const btCollisionObject& object) const;
  // This step's touching pairs into pairs_, ordered by key.
  void GatherContacts();
  PairState& PairOf(const PairKey& key);
  // Calls what began, went on and ended against touching_, which then takes this step's pairs.
  void DeliverContacts();
  void ForgetPairsOf(uint64_t colliderId);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<Broadphase> broadphase_;
  std::unique_ptr<BroadphaseFilter> filter_;
  std::unique_ptr<Solver> solver_;
  std::unique_ptr<BulletWorld> world_;

  // Lists in registration order keep every run the same; the maps only find entries.
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  // A removed body leaves a null here until Bodies() closes the gaps, so many shots ending in
  // one frame cost one pass.
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  bool bodyGaps_ = false;
  std::vector<std::unique_ptr<JointEntry>> joints_;
  // A joint or one of the bodies changed: the next sync sees which joints belong in the world.
  bool jointsDirty_ = false;
  // Shapes a compound may still use until its body is rebuilt at the next sync.
  std::vector<std::unique_ptr<btCollisionShape>> retired_;
  std::unordered_map<const Collider*, ColliderEntry*> colliderIndex_;
  std::unordered_map<const GameObject*, Mirrored> objects_;

  std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;
  uint32_t layerCollides_[32];
  // The pairs that touched at the last step, ordered by key; of their states only the colliders
  // are read.
  std::vector<std::pair<PairKey, PairState>> touching_;
  // The pairs of the step being gathered, kept from step to step for its room.
  std::vector<std::pair<PairKey, PairState>> pairs_;
  uint64_t gathers_ = 0;  // contact gatherings so far; the first is number one
  Vector3 gravity_;
  // Whether a trigger listener lived at the last step: pairs with a trigger are made only then.
  bool triggersHeard_ = false;
  std::vector<ColliderEntry*> pendingColliders_;
  std::vector<BodyEntry*> pendingBodies_;
  std::vector<Transform*> moved_;  // reused between syncs
  // A step visits only the bodies that can change in it. Every dynamic body with a Bullet body
  // that is awake is in awake_ (some listed there may have fallen asleep or turned kinematic
  // since); the lists are trimmed after each step.
  std::vector<BodyEntry*> awake_;
  // Kinematic bodies given a move since the last step.
  std::vector<BodyEntry*> movers_;
  // Kinematic bodies whose speed a step has to work out or set back to still.
  std::vector<BodyEntry*> kinematics_;
  // Bodies whose velocity before the step is not zero.
  std::vector<BodyEntry*> withVelocity_;
  // The awake bodies in Bullet's world for this step, in Bullet's order; bodies its solver wakes
  // join them.
  std::vector<BodyEntry*> stepped_;
  std::vector<btRigidBody*> steppedBodies_;
  std::vector<BodyEntry*> written_;
  // What the write-back placed, and the mirrors of what moved with it.
  std::vector<Transform*> carried_;
  std::vector<std::pair<const Transform*, const Mirrored*>> movedMirrors_;
  uint64_t nextOrder_ = 0;
  // Reused by every cast, so a query allocates nothing once they have grown.
  std::vector<std::pair<const btDbvtNode*, btScalar>> castStack_;
  std::vector<ColliderEntry*> castColliders_;
  std::vector<RaycastHit> nearestHits_;
  // The touching collider pairs with a trigger found in this step's collision detection.
  std::vector<std::pair<ColliderEntry*, ColliderEntry*>> triggerTouches_;
  std::vector<Leaf> leavesA_;
  std::vector<Leaf> leavesB_;
};

}  // namespace eng
