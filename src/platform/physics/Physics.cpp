/*
 * Checks and normalises the arguments of physics queries and settings, then hands them to the one
 * PhysicsWorld. Rays and casts become a CastQuery through MakeQuery, while overlaps build a Bullet
 * shape on the stack and pass it straight on. Gravity and the trigger policy are held here,
 * outside the world, so they can be set before there is one. Accepted queries use
 * PhysicsWorld::Get, which creates the world on demand; SetGravity, SyncTransforms and
 * GetIgnoreCollision use Current and leave a missing world missing. Positions that are not finite
 * are answered as if nothing was hit.
 */
#include "physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/ResetRegistry.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

namespace eng {
namespace {

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// The PhysicsWorld constructor reads this through Gravity(), so a value set before the world
// exists still takes effect.
Vector3 gGravity = kDefaultGravity;
bool gQueriesHitTriggers = true;

// Registers the reset during static initialisation; the comma expression only gives the constant a
// value to hold.
const bool kPhysicsReset = (ResetRegistry::Add(&Physics::Reset), true);

bool HitsTriggers(QueryTriggerInteraction triggers) {
  switch (triggers) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      // Leaves the switch for the global flag, which is read at the time of each query, so a
      // changed setting holds from the next call on.
      break;
  }
  return gQueriesHitTriggers;
}

// A NaN or negative length finds nothing; an endless one is cut by the world.
float Length(float maxDistance) {
  return std::isnan(maxDistance) ? 0.0f : std::max(0.0f, maxDistance);
}

// The query of a ray (null shape) or a moving shape; false when its numbers cannot cast.
bool MakeQuery(const btConvexShape* shape, const btQuaternion& orientation, const Vector3& origin,
               const Vector3& direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, CastQuery& query) {
  // Only the vectors need this test: Length turns a NaN distance into 0 and lets infinity through.
  if (!IsFinite(origin) || !IsFinite(direction)) return false;
  query.origin = origin;
  // The direction's own length is dropped, so distances are in world units: direction (0, 0, 5)
  // with maxDistance 10 reaches 10 units, not 50.
  query.direction = direction.Normalized();
  query.maxDistance = Length(maxDistance);
  // The query only borrows the shape, which must live until the world has answered; the callers
  // keep it on their stack for the whole call.
  query.shape = shape;
  query.orientation = orientation;
  query.layerMask = layerMask;
  query.hitTriggers = HitsTriggers(triggers);
  // A ray needs a direction and a length; a shape without them is an overlap test.
  return shape != nullptr || (query.direction != Vector3::zero() && query.maxDistance > 0);
}

// Every hit, or just the nearest, into `hits`.
void Sweep(const btConvexShape* shape, const btQuaternion& orientation, const Vector3& origin,
           const Vector3& direction, float maxDistance, uint32_t layerMask,
           QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& hits) {
  // Cleared before the query is checked, so a refused one leaves an empty list and not the hits of
  // the call before.
  hits.clear();
  CastQuery query;
  if (!MakeQuery(shape, orientation, origin, direction, maxDistance, layerMask, triggers, query))
    return;
  query.all = all;
  PhysicsWorld::Get().Cast(query, hits);
}

// When MakeQuery refuses, `hit` is left as the caller passed it, so only the return value tells
// whether it holds a result.
bool SweepNearest(const btConvexShape* shape, const btQuaternion& orientation,
                  const Vector3& origin, const Vector3& direction, float maxDistance,
                  uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
  CastQuery query;
  if (!MakeQuery(shape, orientation, origin, direction, maxDistance, layerMask, triggers, query))
    return false;
  return PhysicsWorld::Get().CastNearest(query, hit);
}

// A capsule between two cap centres: its middle, and the turn that puts its y axis on the line.
struct CapsulePose {
  Vector3 center;
  btQuaternion orientation = btQuaternion::getIdentity();
  float halfLine = 0;
};

// Points (0, 0, 0) and (0, 2, 0) give the centre (0, 1, 0), a halfLine of 1 and no turn, as the
// line already runs along y.
CapsulePose PoseOf(const Vector3& point1, const Vector3& point2) {
  CapsulePose pose;
  pose.center = (point1 + point2) * 0.5f;
  const Vector3 line = point2 - point1;
  pose.halfLine = line.Magnitude() * 0.5f;
  // Coincident points have no line to turn to: the identity orientation stays, halfLine is 0 and
  // the capsule amounts to a sphere.
  if (line.Normalized() != Vector3::zero())
    pose.orientation = ToBullet(Quaternion::FromToRotation(Vector3::up(), line));
  return pose;
}

// Unlike Length, this turns infinity into 0 too, because the radius sizes a real Bullet shape.
float Radius(float radius) {
  return std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
}

// `firstOnly` is for CheckCapsule, which only asks whether the list is empty and so needs no more
// than one collider.
std::vector<Collider*> OverlapCapsuleImpl(const Vector3& point1, const Vector3& point2,
                                          float radius, uint32_t layerMask,
                                          QueryTriggerInteraction triggers, bool firstOnly) {
  if (!IsFinite(point1) || !IsFinite(point2)) return {};
  const CapsulePose pose = PoseOf(point1, point2);
  // Bullet's capsule height is the distance between the cap centres, without the caps: points 2
  // apart with radius 0.5 give height 2 and a capsule 3 long overall.
  btCapsuleShape shape(Radius(radius), pose.halfLine * 2);
  return PhysicsWorld::Get().Overlap(shape, btTransform(pose.orientation, ToBullet(pose.center)),
                                     layerMask, HitsTriggers(triggers), firstOnly);
}

std::vector<Collider*> OverlapSphereImpl(const Vector3& position, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers, bool firstOnly) {
  if (!IsFinite(position)) return {};
  btSphereShape shape(Radius(radius));
  return PhysicsWorld::Get().Overlap(shape,
                                     btTransform(btQuaternion::getIdentity(), ToBullet(position)),
                                     layerMask, HitsTriggers(triggers), firstOnly);
}

}  // namespace

Vector3 Physics::Gravity() {
  return gGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
  gGravity = gravity;
  // Bodies carry their own gravity (ApplyMotion sets it and turns Bullet's world gravity off for
  // them), so a live world has to be told to pass the change on to each body.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  return gQueriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  // The world needs no notice, since HitsTriggers looks the flag up for every query that uses
  // UseGlobal.
  gQueriesHitTriggers = hit;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  // The null shape is what marks the query as a ray, for which the orientation has no meaning.
  return SweepNearest(nullptr, btQuaternion::getIdentity(), origin, direction, maxDistance,
                      layerMask, triggers, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  // The list form does the work; this one only adds a fresh vector per call.
  RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                         std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
  Sweep(nullptr, btQuaternion::getIdentity(), origin, direction, maxDistance, layerMask, triggers,
        true, hits);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
  // Even at radius 0 the shape pointer is not null, so MakeQuery applies the rules of a cast and
  // not those of a ray.
  btSphereShape shape(Radius(radius));
  return SweepNearest(&shape, btQuaternion::getIdentity(), origin, direction, maxDistance,
                      layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
  btSphereShape shape(Radius(radius));
  std::vector<RaycastHit> hits;
  Sweep(&shape, btQuaternion::getIdentity(), origin, direction, maxDistance, layerMask, triggers,
        true, hits);
  return hits;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          uint32_t layerMask, QueryTriggerInteraction triggers) {
  if (!IsFinite(point1) || !IsFinite(point2)) return false;
  // The capsule is swept by its middle: that point is the query's origin, and the orientation
  // stays fixed along the way.
  const CapsulePose pose = PoseOf(point1, point2);
  btCapsuleShape shape(Radius(radius), pose.halfLine * 2);
  return SweepNearest(&shape, pose.orientation, pose.center, direction, maxDistance, layerMask,
                      triggers, hit);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2,
                                                float radius, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  CapsuleCastAll(point1, point2, radius, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

void Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                             const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  // Sweep clears the list as well, but the early return below never gets there.
  hits.clear();
  if (!IsFinite(point1) || !IsFinite(point2)) return;
  const CapsulePose pose = PoseOf(point1, point2);
  btCapsuleShape shape(Radius(radius), pose.halfLine * 2);
  Sweep(&shape, pose.orientation, pose.center, direction, maxDistance, layerMask, triggers, true,
        hits);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  return OverlapSphereImpl(position, radius, layerMask, triggers, false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  // Passing true lets the overlap stop at one collider, as only emptiness is asked for.
  return !OverlapSphereImpl(position, radius, layerMask, triggers, true).empty();
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point1, const Vector3& point2,
                                               float radius, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
  return OverlapCapsuleImpl(point1, point2, radius, layerMask, triggers, false);
}

bool Physics::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  return !OverlapCapsuleImpl(point1, point2, radius, layerMask, triggers, true).empty();
}

void Physics::RaycastColumns(const ColumnGrid& grid, float top, float length,
                             std::vector<RaycastHit>& hits, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  // Sized and blanked before any check, so a caller may index every column even when the scan is
  // refused; a null collider then reads as no hit.
  hits.assign(grid.Count(), RaycastHit{});
  const float reach = Length(length);
  // An infinite length is accepted here, whereas the height, the step and the grid's corner must
  // be finite.
  if (hits.empty() || reach <= 0 || !std::isfinite(top) || !std::isfinite(grid.step) ||
      !IsFinite(Vector3{grid.x0, top, grid.z0}))
    return;
  PhysicsWorld::Get().CastDownColumns(grid, top, reach, layerMask, HitsTriggers(triggers), hits);
}

void Physics::CheckCapsuleColumns(const ColumnGrid& grid, const std::vector<float>& bottoms,
                                  float rise, float radius, std::vector<uint8_t>& overlapping,
                                  uint32_t layerMask, QueryTriggerInteraction triggers) {
  // As with the ray columns, the answer has its full size before the checks, and a refused call
  // reads as no overlap anywhere.
  overlapping.assign(grid.Count(), 0);
  // A list of bottoms that is too short refuses the whole call: 12 columns with 11 bottoms give 12
  // zeros. Extra entries do no harm, and the heights themselves are not checked here.
  if (overlapping.empty() || bottoms.size() < overlapping.size() || !std::isfinite(grid.step) ||
      !std::isfinite(grid.x0) || !std::isfinite(grid.z0) || !std::isfinite(rise))
    return;
  // A negative rise counts as 0, which makes each capsule a sphere.
  PhysicsWorld::Get().OverlapColumns(grid, bottoms, std::max(rise, 0.0f), Radius(radius), layerMask,
                                     HitsTriggers(triggers), overlapping);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // The pair is stored by the world under the two colliders' ids, so both must have been added to
  // it first; otherwise it logs a warning and changes nothing.
  PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  const PhysicsWorld* world = PhysicsWorld::Current();
  // Without a world no pair can have been ignored, so there is no need to create one just to ask.
  return world != nullptr && world->IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The flag is turned round, as the world's matrix records which layers do collide. A layer
  // outside 0 to 31 is logged there and ignored.
  PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // LayersCollide keeps only the low five bits of a layer, so without this test layer 32 would be
  // answered as layer 0.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  // This may create the world, whose constructor loads the project's collision matrix, so the
  // answer reflects those settings even before the first step.
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Sync();
}

// The ignored pairs and the layer matrix go with the world, but the two globals outlive it and
// have to be set back by hand. The next world then starts with the default gravity.
void Physics::Reset() {
  PhysicsWorld::Reset();
  gGravity = kDefaultGravity;
  gQueriesHitTriggers = true;
}

}  // namespace eng
