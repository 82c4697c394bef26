#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Proximity.h"
#include "physics/Rigidbody.h"

namespace eng {

Proximity ConvexProximity(const btConvexShape& shape, const btTransform& frame,
                          const btConvexShape& target, const btTransform& targetFrame) {
  Proximity p;
  btGjkEpaSolver2::sResults r;
  btVector3 guess = targetFrame.getOrigin() - frame.getOrigin();
  if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
  // Bullet's distance leaves the margins out: a sphere is its centre, a capsule its axis.
  if (!btGjkEpaSolver2::Distance(&shape, frame, &target, targetFrame, guess, r)) {
    p.overlapping = true;
    return p;
  }
  const btScalar gap = r.distance - shape.getMargin() - target.getMargin();
  btVector3 across = r.witnesses[0] - r.witnesses[1];
  if (!across.fuzzyZero()) across.normalize();
  p.overlapping = gap <= 0;
  p.gap = gap;
  p.known = true;
  p.onShape = r.witnesses[0];
  p.onCollider = r.witnesses[1] + across * target.getMargin();
  return p;
}

namespace {

// Long enough for any level; Bullet works in floats, so an endless ray is cut here.
constexpr float kMaxCastDistance = 1e7f;
// Candidate boxes grow by this, so each narrow test starts clear of its shape.
constexpr float kBoxPad = 0.01f;
constexpr int kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces;

struct BoxCandidates : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*> objects;
};

// The nearest hit of a ray on one shape.
struct RayResult : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = result.m_hitNormalLocal;
    normalInWorld = inWorld;
    return result.m_hitFraction;
  }
  btVector3 normal;
  bool normalInWorld = true;
};

// The first touch of a moving shape on one shape.
struct SweepResult : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override {
    if (result.m_hitFraction <= m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      normal = result.m_hitNormalLocal;
      point = result.m_hitPointLocal;
      normalInWorld = inWorld;
    }
    return m_closestHitFraction;
  }
  btVector3 normal;
  btVector3 point;
  bool normalInWorld = true;
};

// Nearest triangle of a mesh to a shape, over the triangles near the shape.
struct TriangleProximity : btTriangleCallback {
  TriangleProximity(const btConvexShape& shape, const btTransform& localFrame)
      : shape(shape), localFrame(localFrame) {}
  void processTriangle(btVector3* v, int, int) override {
    btTriangleShape triangle(v[0], v[1], v[2]);
    triangle.setMargin(0);
    const Proximity p = ConvexProximity(shape, localFrame, triangle, btTransform::getIdentity());
    if (!p.known) {
      if (!best.known) best.overlapping = true;
      return;
    }
    const btScalar d = (p.onShape - p.onCollider).length2();
    if (!best.known || (p.overlapping && !best.overlapping) ||
        (p.overlapping == best.overlapping && d < bestDistance)) {
      best = p;
      bestDistance = d;
    }
  }
  const btConvexShape& shape;
  btTransform localFrame;
  Proximity best;
  btScalar bestDistance = 0;
};

Proximity ProximityTo(const btConvexShape& shape, const btTransform& frame,
                      const ColliderEntry& entry) {
  if (entry.shape->isConvex()) {
    return ConvexProximity(shape, frame, static_cast<const btConvexShape&>(*entry.shape),
                           entry.frame);
  }
  if (!entry.shape->isConcave()) return {};
  const btTransform local = entry.frame.inverse() * frame;
  btVector3 lo;
  btVector3 hi;
  shape.getAabb(local, lo, hi);
  TriangleProximity nearest(shape, local);
  static_cast<const btConcaveShape&>(*entry.shape).processAllTriangles(&nearest, lo, hi);
  Proximity p = nearest.best;
  if (p.known) {
    p.onShape = entry.frame * p.onShape;
    p.onCollider = entry.frame * p.onCollider;
  }
  return p;
}

// The part [enter, exit] of the segment from + dir * [0, length] inside the box.
bool ClipToBox(const btVector3& from, const btVector3& dir, btScalar length, const btVector3& lo,
               const btVector3& hi, btScalar& enter, btScalar& exit) {
  enter = 0;
  exit = length;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < 1e-12f) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    btScalar a = (lo[i] - from[i]) / dir[i];
    btScalar b = (hi[i] - from[i]) / dir[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
    if (enter > exit) return false;
  }
  return true;
}

// ClipToBox for a ray whose inverse direction is known (huge where the direction is 0): the
// broadphase's node test, run for every box on the way.
bool ClipToBoxFast(const btVector3& from, const btVector3& inverse, btScalar length,
                   const btVector3& lo, const btVector3& hi, btScalar& enter, btScalar& exit) {
  enter = 0;
  exit = length;
  for (int i = 0; i < 3; ++i) {
    btScalar a = (lo[i] - from[i]) * inverse[i];
    btScalar b = (hi[i] - from[i]) * inverse[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
  }
  return enter <= exit;
}

// A box collider as its ray test needs it: the way into its own frame, and its half size.
struct BoxFrame {
  explicit BoxFrame(const ColliderEntry& entry)
      : toLocal(entry.frame.inverse()),
        half(static_cast<const btBoxShape&>(*entry.shape).getHalfExtentsWithMargin()) {}
  btTransform toLocal;
  btVector3 half;
};

// Whether a ray along a box's up axis from `source` (in the box's frame) lies over its top.
bool OverFootprint(const btVector3& source, const btVector3& half) {
  return !(source.x() < -half.x() || source.x() > half.x() || source.z() < -half.z() ||
           source.z() > half.z());
}

// Where a ray from height `from` in a box's frame, moving by `rise` along its up axis, crosses
// the box's faces of half height `half`, given that it lies over the box's top.
bool UpAxisCrossing(btScalar from, btScalar rise, btScalar half, btScalar& param,
                    btVector3& normal) {
  const btScalar to = from + rise;
  const bool fromBelow = from < -half;
  const bool fromAbove = from > half;
  const bool toBelow = to < -half;
  const bool toAbove = to > half;
  if ((fromBelow && toBelow) || (fromAbove && toAbove)) return false;
  const btScalar move = to - from;
  btScalar enter = 0;
  btScalar exit = param;
  btScalar side = 0;
  if (fromBelow) {
    const btScalar lambda = (-from - half) / move;
    if (enter <= lambda) {
      enter = lambda;
      side = 1;
    }
  } else if (toBelow) {
    exit = std::min(exit, (-from - half) / move);
  }
  if (fromAbove) {
    const btScalar lambda = (-from + half) / move;
    if (enter <= lambda) {
      enter = lambda;
      side = -1;
    }
  } else if (toAbove) {
    exit = std::min(exit, (-from + half) / move);
  }
  if (!(enter <= exit)) return false;
  param = enter;
  normal.setValue(0, side, 0);
  return true;
}

// Bullet's ray test of a box centred on the origin (btRayAabb) for a ray that moves along the
// box's up axis alone, as a ray straight down does under an upright box: the same sums, without
// the other two axes.
bool UpAxisRay(const btVector3& source, const btVector3& step, const btVector3& half,
               btScalar& param, btVector3& normal) {
  return OverFootprint(source, half) &&
         UpAxisCrossing(source.y(), step.y(), half.y(), param, normal);
}

bool StartsInside(const btVector3& start, const btVector3& half) {
  return std::abs(start.x()) <= half.x() && std::abs(start.y()) <= half.y() &&
         std::abs(start.z()) <= half.z();
}

// The exact ray test of a box for a ray from `from` that moves by `step` in the box's frame (its
// direction times its length): false when the ray misses the box or starts inside it.
bool BoxRayAlong(const BoxFrame& box, const btTransform& frame, const btVector3& from,
                 const btVector3& step, btScalar length, btScalar& distance, btVector3& normal) {
  const btVector3& half = box.half;
  const btVector3 start = box.toLocal * from;
  if (StartsInside(start, half)) return false;
  btScalar param = 1;
  btVector3 localNormal;
  if (step.x() == 0 && step.z() == 0) {
    if (!UpAxisRay(start, step, half, param, localNormal)) return false;
  } else if (!btRayAabb(start, start + step, -half, half, param, localNormal)) {
    return false;
  }
  distance = param * length;
  // Bullet's box test gives the normal into the box.
  normal = -(frame.getBasis() * localNormal);
  return true;
}

bool BoxRay(const BoxFrame& box, const btTransform& frame, const btVector3& from,
            const btVector3& dir, btScalar length, btScalar& distance, btVector3& normal) {
  return BoxRayAlong(box, frame, from, box.toLocal.getBasis() * dir * length, length, distance,
                     normal);
}

// Boxes and spheres are most of a level and have exact answers; Bullet's iterative ray test
// for convex shapes is off by up to a centimetre at grazing angles. False when the shape is not
// one of them; `found` tells whether the ray from `from` (outside the shape) meets it.
bool PrimitiveRay(const ColliderEntry& entry, const btVector3& from, const btVector3& dir,
                  btScalar length, bool& found, btScalar& distance, btVector3& normal) {
  found = false;
  const btCollisionShape& shape = *entry.shape;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    found = BoxRay(BoxFrame(entry), entry.frame, from, dir, length, distance, normal);
    return true;
  }
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
    const btVector3 m = from - entry.frame.getOrigin();
    const btScalar b = m.dot(dir);
    const btScalar c = m.length2() - radius * radius;
    if (c <= 0 || b > 0) return true;
    const btScalar disc = b * b - c;
    if (disc < 0) return true;
    distance = -b - std::sqrt(disc);
    if (distance > length) return true;
    found = true;
    normal = (m + dir * distance).normalized();
    return true;
  }
  return false;
}

// Squared distance from the segment p0..p1 to the box [-half, half]. Along the segment the
// squared distance is a convex quadratic between the points where the segment crosses a face
// plane, so the least value lies on one of those pieces, each in closed form.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& half) {
  const btVector3 d = p1 - p0;
  btScalar cuts[8];
  int count = 0;
  cuts[count++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const btScalar plane : {-half[i], half[i]}) {
      const btScalar t = (plane - p0[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      // Kept in order as they come: six at most.
      int at = count++;
      for (; cuts[at - 1] > t; --at)
        cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  cuts[count++] = 1;
  btScalar best = std::numeric_limits<btScalar>::infinity();
  for (int k = 0; k + 1 < count; ++k) {
    // Which side of the box each axis is on holds over the whole piece.
    const btVector3 mid = p0 + d * ((cuts[k] + cuts[k + 1]) * 0.5f);
    btScalar b = 0;
    btScalar c = 0;
    btVector3 off(0, 0, 0);
    btVector3 slope(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
      if (mid[i] >= -half[i] && mid[i] <= half[i]) continue;
      off[i] = p0[i] - (mid[i] < 0 ? -half[i] : half[i]);
      slope[i] = d[i];
      b += off[i] * d[i];
      c += d[i] * d[i];
    }
    const btScalar t = c > 0 ? std::clamp(-b / c, cuts[k], cuts[k + 1]) : cuts[k];
    best = std::min(best, (off + slope * t).length2());
  }
  return best;
}

// Whether a capsule core (the segment p0..p1, world space, radius `radius`) overlaps a box
// collider, answered exactly; nullopt when the gap is too close to call in floats, and GJK, which
// the other overlap queries use, must decide.
std::optional<bool> CapsuleTouchesBox(const ColliderEntry& entry, const btTransform& toLocal,
                                      const btVector3& p0, const btVector3& p1, btScalar radius) {
  constexpr btScalar kTooClose = 1e-3f;
  const auto& box = static_cast<const btBoxShape&>(*entry.shape);
  const btScalar reach = radius + box.getMargin();
  const btScalar d2 =
      SegmentBoxDistance2(toLocal * p0, toLocal * p1, box.getHalfExtentsWithoutMargin());
  const btScalar inside = std::max<btScalar>(reach - kTooClose, 0);
  const btScalar outside = reach + kTooClose;
  if (d2 <= inside * inside) return true;
  if (d2 > outside * outside) return false;
  return std::nullopt;
}

bool Passes(const ColliderEntry& entry, uint32_t layerMask, bool hitTriggers) {
  if (entry.trigger && !hitTriggers) return false;
  const int layer = entry.collider->GetGameObject()->Layer();
  return ((layerMask >> (layer & 31)) & 1u) != 0;
}

btCollisionObject* BulletObjectOf(const ColliderEntry& entry) {
  return entry.object ? entry.object.get() : entry.body->body.get();
}

RaycastHit MakeHit(const ColliderEntry& entry) {
  RaycastHit hit;
  hit.collider = entry.collider;
  hit.rigidbody = entry.body != nullptr ? entry.body->rigidbody : nullptr;
  hit.transform =
      hit.rigidbody != nullptr ? hit.rigidbody->GetTransform() : entry.collider->GetTransform();
  return hit;
}

// The ray from `from` along `dir` on one collider, tested over [begin, end] of its `length` (the
// part inside the collider's box). Fills the hit's point, normal (not yet normalized) and
// distance; false when it misses.
bool RayOnEntry(const ColliderEntry& entry, const btVector3& from, const btVector3& dir,
                btScalar length, btScalar begin, btScalar end, RaycastHit& hit) {
  bool found = false;
  btScalar distance = 0;
  btVector3 normal;
  if (PrimitiveRay(entry, from, dir, length, found, distance, normal)) {
    if (found) {
      hit.distance = distance;
      hit.point = ToEngine(from + dir * distance);
      hit.normal = ToEngine(normal);
    }
    return found;
  }
  RayResult r;
  r.m_flags = kRayFlags;
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from + dir * begin),
                                  btTransform(btQuaternion::getIdentity(), from + dir * end),
                                  BulletObjectOf(entry), entry.shape.get(), entry.frame, r);
  if (!r.hasHit()) return false;
  hit.distance = begin + r.m_closestHitFraction * (end - begin);
  hit.point = ToEngine(from + dir * hit.distance);
  hit.normal = ToEngine(r.normalInWorld ? r.normal : entry.frame.getBasis() * r.normal);
  return true;
}

// The columns of `grid` whose positions along one axis lie within [lo, hi]: first..last, empty
// (first > last) when none do.
void ColumnRange(float lo, float hi, float origin, float step, int count, int& first, int& last) {
  // Clamped in float before the cast, so far-away boxes cannot overflow an int.
  const float limit = static_cast<float>(count);
  first = static_cast<int>(std::clamp(std::ceil((lo - origin) / step), -1.0f, limit));
  last = static_cast<int>(std::clamp(std::floor((hi - origin) / step), -1.0f, limit));
  first = std::max(first, 0);
  last = std::min(last, count - 1);
}

// CastDownColumns under an upright box, whose rays all move along its up axis: BoxRayAlong's
// sums for each column, but the crossing of the box's faces depends only on the column's start
// height in the box's frame, which is the same for nearly every column of a level's box. It is
// worked out once and reused while that height stays bit for bit the same, so every column gets
// exactly the answer BoxRayAlong would give it.
void CastDownUpright(const ColumnGrid& grid, float top, btScalar reach, btScalar enter,
                     const ColliderEntry& entry, const BoxFrame& box, const btVector3& step,
                     const RaycastHit& made, std::vector<RaycastHit>& hits, int xFirst, int xLast,
                     int zFirst, int zLast) {
  using Bits = std::conditional_t<sizeof(btScalar) == sizeof(uint64_t), uint64_t, uint32_t>;
  const btVector3 down(0, -1, 0);
  bool known = false;
  Bits height = 0;
  bool crosses = false;
  btScalar distance = 0;
  Vector3 normal;
  for (int z = zFirst; z <= zLast; ++z) {
    for (int x = xFirst; x <= xLast; ++x) {
      RaycastHit& best = hits[grid.Index(x, z)];
      if (best.collider != nullptr && best.distance <= enter) continue;
      const btVector3 from(grid.X(x), top, grid.Z(z));
      const btVector3 start = box.toLocal * from;
      if (StartsInside(start, box.half) || !OverFootprint(start, box.half)) continue;
      if (!known || std::bit_cast<Bits>(start.y()) != height) {
        known = true;
        height = std::bit_cast<Bits>(start.y());
        btScalar param = 1;
        btVector3 localNormal;
        crosses = UpAxisCrossing(start.y(), step.y(), box.half.y(), param, localNormal);
        distance = param * reach;
        // Bullet's box test gives the normal into the box.
        normal = ToEngine(-(entry.frame.getBasis() * localNormal)).Normalized();
      }
      if (!crosses || (best.collider != nullptr && distance >= best.distance)) continue;
      best = made;
      best.distance = distance;
      best.point = ToEngine(from + down * distance);
      best.normal = normal;
    }
  }
}

}  // namespace

void PhysicsWorld::CollidersOf(const btCollisionObject& object,
                               std::vector<ColliderEntry*>& out) const {
  if (object.getUserIndex() == kColliderTag) {
    out.push_back(static_cast<ColliderEntry*>(object.getUserPointer()));
  } else {
    const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
    out.insert(out.end(), body->children.begin(), body->children.end());
  }
}

// The ray or the moving shape of one query, as the traversal and the exact tests need it.
struct PhysicsWorld::CastState {
  const CastQuery& query;
  bool sweep = false;
  btScalar length = 0;
  btVector3 from;
  btVector3 dir;
  btVector3 inverse;  // 1 / dir per axis, huge where dir is 0
  btTransform start;
  // The moving shape's box around its centre; zero for a ray.
  btVector3 shapeLo{0, 0, 0};
  btVector3 shapeHi{0, 0, 0};
  // Nearest-hit queries stop looking past the nearest hit found so far.
  btScalar best = BT_LARGE_FLOAT;
  std::vector<RaycastHit>& hits;
};

void PhysicsWorld::Cast(const CastQuery& query, std::vector<RaycastHit>& hits) {
  Refresh();
  hits.clear();
  const bool sweep = query.shape != nullptr;
  const bool overlapOnly = query.direction == Vector3::zero() || query.maxDistance <= 0;
  if (overlapOnly && !sweep) return;
  CastState cast{query,
                 sweep,
                 overlapOnly ? 0 : std::min(query.maxDistance, kMaxCastDistance),
                 ToBullet(query.origin),
                 ToBullet(query.direction),
                 btVector3(0, 0, 0),
                 btTransform(query.orientation, ToBullet(query.origin)),
                 btVector3(0, 0, 0),
                 btVector3(0, 0, 0),
                 BT_LARGE_FLOAT,
                 hits};
  for (int i = 0; i < 3; ++i)
    cast.inverse[i] = cast.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / cast.dir[i];
  if (sweep) query.shape->getAabb(btTransform(query.orientation), cast.shapeLo, cast.shapeHi);

  castColliders_.clear();
  if (overlapOnly) {
    BoxCandidates found;
    broadphase_->aabbTest(cast.from + cast.shapeLo, cast.from + cast.shapeHi, found);
    for (const btCollisionObject* object : found.objects)
      CollidersOf(*object, castColliders_);
    for (const ColliderEntry* entry : castColliders_)
      TestEntry(cast, *entry);
  } else {
    // Both sets of the broadphase (moving and resting objects), nearer boxes first, so a
    // nearest-hit query skips everything behind the nearest hit found.
    for (const btDbvt& set : broadphase_->m_sets)
      Traverse(cast, set.m_root);
  }
  std::sort(hits.begin(), hits.end(), [this](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return EntryOf(*a.collider)->id < EntryOf(*b.collider)->id;
  });
}

bool PhysicsWorld::CastNearest(const CastQuery& query, RaycastHit& hit) {
  CastQuery nearest = query;
  nearest.all = false;
  Cast(nearest, nearestHits_);
  if (nearestHits_.empty()) return false;
  hit = nearestHits_.front();
  return true;
}

void PhysicsWorld::Traverse(CastState& cast, const btDbvtNode* root) {
  if (root == nullptr) return;
  castStack_.clear();
  castStack_.push_back({root, 0});
  while (!castStack_.empty()) {
    const auto [node, enter] = castStack_.back();
    castStack_.pop_back();
    if (enter > cast.best) continue;
    if (node->isleaf()) {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      castColliders_.clear();
      CollidersOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject), castColliders_);
      for (const ColliderEntry* entry : castColliders_)
        TestEntry(cast, *entry);
      continue;
    }
    // The nearer child is pushed last, so it is visited first.
    btScalar enters[2];
    bool crossed[2];
    for (int i = 0; i < 2; ++i) {
      const btDbvtVolume& box = node->childs[i]->volume;
      btScalar exit = 0;
      crossed[i] =
          ClipToBoxFast(cast.from, cast.inverse, std::min(cast.length, cast.best),
                        box.Mins() - cast.shapeHi, box.Maxs() - cast.shapeLo, enters[i], exit);
    }
    const int nearer =
        crossed[0] && crossed[1] ? (enters[0] <= enters[1] ? 0 : 1) : (crossed[0] ? 0 : 1);
    const int farther = 1 - nearer;
    if (crossed[farther]) castStack_.push_back({node->childs[farther], enters[farther]});
    if (crossed[nearer]) castStack_.push_back({node->childs[nearer], enters[nearer]});
  }
}

void PhysicsWorld::TestEntry(CastState& cast, const ColliderEntry& entry) {
  const CastQuery& query = cast.query;
  if (!Passes(entry, query.layerMask, query.hitTriggers)) return;
  btVector3 lo;
  btVector3 hi;
  entry.shape->getAabb(entry.frame, lo, hi);
  const btVector3 pad(kBoxPad, kBoxPad, kBoxPad);
  const btVector3 grow = pad + (hi - lo) * 1e-4f;
  btScalar enter = 0;
  btScalar exit = 0;
  if (!ClipToBox(cast.from, cast.dir, cast.length, lo - cast.shapeHi - grow,
                 hi - cast.shapeLo + grow, enter, exit))
    return;
  if (!query.all && enter > cast.best) return;

  RaycastHit hit = MakeHit(entry);
  bool found = false;
  if (cast.sweep && enter <= 0) {
    const Proximity p = ProximityTo(*query.shape, cast.start, entry);
    if (p.overlapping) {
      // Which point of the cast's core is the origin: the nearest one when known.
      const Vector3 origin = ToEngine(p.known ? p.onShape : cast.from);
      hit.point = entry.shape->isConvex() ? ClosestPoint(entry, origin)
                                          : (p.known ? ToEngine(p.onCollider) : origin);
      hit.normal = -query.direction;
      hit.distance = 0;
      found = true;
    }
  }
  if (!found && cast.length > 0) {
    const btScalar end = std::min(exit, cast.length);
    if (cast.sweep) {
      const btVector3 a = cast.from + cast.dir * enter;
      const btVector3 b = cast.from + cast.dir * end;
      SweepResult r;
      btCollisionWorld::objectQuerySingle(query.shape, btTransform(query.orientation, a),
                                          btTransform(query.orientation, b), BulletObjectOf(entry),
                                          entry.shape.get(), entry.frame, r, 0);
      if (r.hasHit()) {
        hit.distance = enter + r.m_closestHitFraction * (end - enter);
        hit.point = ToEngine(r.normalInWorld ? r.point : entry.frame * r.point);
        hit.normal = ToEngine(r.normalInWorld ? r.normal : entry.frame.getBasis() * r.normal);
        found = true;
      }
    } else {
      found = RayOnEntry(entry, cast.from, cast.dir, cast.length, enter, end, hit);
    }
    hit.normal = hit.normal.Normalized();
  }
  if (!found) return;
  if (query.all) {
    cast.hits.push_back(hit);
  } else if (hit.distance < cast.best) {
    cast.best = hit.distance;
    cast.hits.assign(1, hit);
  }
}

std::vector<Collider*> PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& frame,
                                             uint32_t layerMask, bool hitTriggers, bool firstOnly) {
  Refresh();
  btVector3 lo;
  btVector3 hi;
  shape.getAabb(frame, lo, hi);
  BoxCandidates found;
  broadphase_->aabbTest(lo, hi, found);
  std::vector<ColliderEntry*> colliders;
  for (const btCollisionObject* object : found.objects)
    CollidersOf(*object, colliders);
  std::vector<const ColliderEntry*> overlapping;
  for (const ColliderEntry* entry : colliders) {
    if (!Passes(*entry, layerMask, hitTriggers)) continue;
    btVector3 entryLo;
    btVector3 entryHi;
    entry->shape->getAabb(entry->frame, entryLo, entryHi);
    if (!TestAabbAgainstAabb2(lo, hi, entryLo, entryHi)) continue;
    if (!ProximityTo(shape, frame, *entry).overlapping) continue;
    overlapping.push_back(entry);
    if (firstOnly) break;
  }
  std::sort(overlapping.begin(), overlapping.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
  std::vector<Collider*> result;
  result.reserve(overlapping.size());
  for (const ColliderEntry* entry : overlapping)
    result.push_back(entry->collider);
  return result;
}

void PhysicsWorld::CastDownColumns(const ColumnGrid& grid, float top, float length,
                                   uint32_t layerMask, bool hitTriggers,
                                   std::vector<RaycastHit>& hits) {
  Refresh();
  const btScalar reach = std::min(length, kMaxCastDistance);
  const btVector3 pad(kBoxPad, kBoxPad, kBoxPad);
  const float xEnd = grid.X(grid.width - 1);
  const float zEnd = grid.Z(grid.depth - 1);
  BoxCandidates found;
  broadphase_->aabbTest(
      btVector3(std::min(grid.x0, xEnd), top - reach, std::min(grid.z0, zEnd)) - pad,
      btVector3(std::max(grid.x0, xEnd), top, std::max(grid.z0, zEnd)) + pad, found);
  std::vector<ColliderEntry*> colliders;
  for (const btCollisionObject* object : found.objects)
    CollidersOf(*object, colliders);
  const btVector3 down(0, -1, 0);
  // Lowest found distance per column, so a collider wholly below a found hit is passed by.
  for (const ColliderEntry* entry : colliders) {
    if (!Passes(*entry, layerMask, hitTriggers)) continue;
    btVector3 lo;
    btVector3 hi;
    entry->shape->getAabb(entry->frame, lo, hi);
    const btVector3 grow = pad + (hi - lo) * 1e-4f;
    lo -= grow;
    hi += grow;
    const btScalar enter = std::max<btScalar>(0, top - hi.y());
    const btScalar exit = std::min<btScalar>(reach, top - lo.y());
    if (enter > exit) continue;
    int xFirst = 0, xLast = 0, zFirst = 0, zLast = 0;
    ColumnRange(lo.x(), hi.x(), grid.x0, grid.step, grid.width, xFirst, xLast);
    ColumnRange(lo.z(), hi.z(), grid.z0, grid.step, grid.depth, zFirst, zLast);
    // Most of a level is boxes: their frame is inverted once for all the columns under them.
    const bool isBox = entry->shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const std::optional<BoxFrame> box =
        isBox ? std::optional<BoxFrame>(std::in_place, *entry) : std::nullopt;
    const btVector3 step = box ? box->toLocal.getBasis() * down * reach : btVector3(0, 0, 0);
    const RaycastHit made = MakeHit(*entry);
    if (box && step.x() == 0 && step.z() == 0) {
      CastDownUpright(grid, top, reach, enter, *entry, *box, step, made, hits, xFirst, xLast,
                      zFirst, zLast);
      continue;
    }
    for (int z = zFirst; z <= zLast; ++z) {
      for (int x = xFirst; x <= xLast; ++x) {
        RaycastHit& best = hits[grid.Index(x, z)];
        if (best.collider != nullptr && best.distance <= enter) continue;
        const btVector3 from(grid.X(x), top, grid.Z(z));
        RaycastHit hit = made;
        if (box) {
          btScalar distance = 0;
          btVector3 normal;
          if (!BoxRayAlong(*box, entry->frame, from, step, reach, distance, normal)) continue;
          hit.distance = distance;
          hit.point = ToEngine(from + down * distance);
          hit.normal = ToEngine(normal);
        } else if (!RayOnEntry(*entry, from, down, reach, enter, exit, hit)) {
          continue;
        }
        if (best.collider != nullptr && hit.distance >= best.distance) continue;
        hit.normal = hit.normal.Normalized();
        best = hit;
      }
    }
  }
}

void PhysicsWorld::OverlapColumns(const ColumnGrid& grid, const std::vector<float>& bottoms,
                                  float rise, float radius, uint32_t layerMask, bool hitTriggers,
                                  std::vector<uint8_t>& overlapping) {
  Refresh();
  float yLow = kMaxCastDistance;
  float yHigh = -kMaxCastDistance;
  for (size_t i = 0; i < grid.Count(); ++i) {
    if (!std::isfinite(bottoms[i])) continue;
    yLow = std::min(yLow, bottoms[i]);
    yHigh = std::max(yHigh, bottoms[i]);
  }
  if (yLow > yHigh) return;
  btCapsuleShape capsule(radius, rise);
  btSphereShape sphere(radius);
  const btConvexShape& shape = rise > 0 ? static_cast<const btConvexShape&>(capsule)
                                        : static_cast<const btConvexShape&>(sphere);
  // The shape's box around its centre, which sits rise / 2 above the lower cap centre.
  btVector3 shapeLo;
  btVector3 shapeHi;
  shape.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
  const btVector3 lift(0, rise * 0.5f, 0);
  const float xEnd = grid.X(grid.width - 1);
  const float zEnd = grid.Z(grid.depth - 1);
  BoxCandidates found;
  broadphase_->aabbTest(
      btVector3(std::min(grid.x0, xEnd), yLow, std::min(grid.z0, zEnd)) + lift + shapeLo,
      btVector3(std::max(grid.x0, xEnd), yHigh, std::max(grid.z0, zEnd)) + lift + shapeHi, found);
  std::vector<ColliderEntry*> colliders;
  for (const btCollisionObject* object : found.objects)
    CollidersOf(*object, colliders);
  for (const ColliderEntry* entry : colliders) {
    if (!Passes(*entry, layerMask, hitTriggers)) continue;
    btVector3 lo;
    btVector3 hi;
    entry->shape->getAabb(entry->frame, lo, hi);
    int xFirst = 0, xLast = 0, zFirst = 0, zLast = 0;
    ColumnRange(lo.x() - shapeHi.x(), hi.x() - shapeLo.x(), grid.x0, grid.step, grid.width, xFirst,
                xLast);
    ColumnRange(lo.z() - shapeHi.z(), hi.z() - shapeLo.z(), grid.z0, grid.step, grid.depth, zFirst,
                zLast);
    // Most obstacles are boxes, and a capsule against a box has a closed form.
    const bool isBox = entry->shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btTransform toLocal = isBox ? entry->frame.inverse() : btTransform::getIdentity();
    for (int z = zFirst; z <= zLast; ++z) {
      for (int x = xFirst; x <= xLast; ++x) {
        const size_t i = grid.Index(x, z);
        if (overlapping[i] != 0 || !std::isfinite(bottoms[i])) continue;
        const btVector3 center = btVector3(grid.X(x), bottoms[i], grid.Z(z)) + lift;
        if (!TestAabbAgainstAabb2(center + shapeLo, center + shapeHi, lo, hi)) continue;
        if (isBox) {
          const std::optional<bool> touches =
              CapsuleTouchesBox(*entry, toLocal, center - lift, center + lift, radius);
          if (touches) {
            if (*touches) overlapping[i] = 1;
            continue;
          }
        }
        const btTransform frame(btQuaternion::getIdentity(), center);
        if (ProximityTo(shape, frame, *entry).overlapping) overlapping[i] = 1;
      }
    }
  }
}

Vector3 PhysicsWorld::ClosestPoint(const ColliderEntry& entry, const Vector3& point) const {
  if (!entry.shape || !entry.shape->isConvex()) return point;
  btGjkEpaSolver2::sResults r;
  const btScalar d = btGjkEpaSolver2::SignedDistance(
      ToBullet(point), 0, static_cast<const btConvexShape*>(entry.shape.get()), entry.frame, r);
  return d > 0 ? ToEngine(r.witnesses[0]) : point;
}

Bounds PhysicsWorld::BoundsOf(const ColliderEntry& entry) const {
  btVector3 lo;
  btVector3 hi;
  if (entry.shape->isConvex()) {
    // Bullet's own boxes are loose for hulls (their margin counts twice); the extreme points
    // along the world axes are exact for every convex shape.
    const auto& convex = static_cast<const btConvexShape&>(*entry.shape);
    const btMatrix3x3& basis = entry.frame.getBasis();
    for (int i = 0; i < 3; ++i) {
      btVector3 axis(0, 0, 0);
      axis[i] = 1;
      hi[i] = (entry.frame * convex.localGetSupportingVertex(axis * basis))[i];
      lo[i] = (entry.frame * convex.localGetSupportingVertex(-axis * basis))[i];
    }
  } else {
    entry.shape->getAabb(entry.frame, lo, hi);
  }
  Bounds bounds;
  bounds.SetMinMax(ToEngine(lo), ToEngine(hi));
  return bounds;
}

}  // namespace eng
