#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "math/ColumnGrid.h"
#include "math/Ray.h"
#include "math/Vector3.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One hit of a ray or a cast.
struct RaycastHit {
  Collider* collider = nullptr;
  // The collider's body; null for a static collider.
  Rigidbody* rigidbody = nullptr;
  // The body's transform when there is one, else the collider's.
  Transform* transform = nullptr;
  // Where the ray or the moving shape touches the collider, and the surface normal there.
  Vector3 point;
  Vector3 normal;
  // How far the ray or the shape travelled to the hit.
  float distance = 0;
};

// The physics world's settings and queries. Every query sees the colliders as their transforms
// stand at the moment of the call (moved transforms are synced first) and filters by a layer mask
// (bit n for layer n) and a trigger policy.
//
// Starting inside a collider: a ray never reports a collider that holds its origin (a shot from
// inside a trigger zone does not hit the zone). A sphere or capsule cast reports every collider
// it overlaps at its start with distance 0, the collider's point nearest to the cast's origin
// (the origin itself when inside) and the reverse of the cast direction as normal. A cast with no
// length or no direction is an overlap test of that kind. Meshes are hit on their front faces.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t kIgnoreRaycastLayers = 1u << 2;
  // Every layer but "Ignore Raycast" (layer 2): the mask of a query that names none.
  static constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayers;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // What QueryTriggerInteraction::UseGlobal means; true (triggers are hit) after a reset.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Nearest hit along the ray; false when there is none (or the direction is zero).
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray meets, once each, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into `hits` (cleared first), so a caller that casts every step reuses one list.
  static void RaycastAll(const Vector3& origin, const Vector3& direction,
                         std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                         uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A sphere of `radius` moved from `origin` along `direction`.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = kInfinity,
                         uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
      uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // A capsule whose axis runs from point1 to point2 (the centres of its caps), moved along
  // `direction`.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                          uint32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(
      const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static void CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                             const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance = kInfinity,
                             uint32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider touching or inside the sphere, in the order the colliders were created.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius,
                          uint32_t layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(
      const Vector3& point1, const Vector3& point2, float radius, uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // One nearest-hit ray straight down per column of `grid`, from height `top` for `length`:
  // hits[grid.Index(x, z)] is what Raycast answers for that column (a null collider where the ray
  // meets nothing; on equal distances either collider may be named). Each collider is tested only
  // against the columns under its box, so a scan costs what lies under each column, not every
  // collider for every column.
  static void RaycastColumns(const ColumnGrid& grid, float top, float length,
                             std::vector<RaycastHit>& hits,
                             uint32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Per column, what CheckCapsule answers for an upright capsule of `radius` whose lower cap
  // centre stands at height bottoms[grid.Index(x, z)] and whose upper one `rise` above it (a
  // sphere for rise 0). A column whose bottom is not finite is skipped and answers false.
  static void CheckCapsuleColumns(
      const ColumnGrid& grid, const std::vector<float>& bottoms, float rise, float radius,
      std::vector<uint8_t>& overlapping, uint32_t layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Stops (or allows again) contacts between two colliders; queries are not affected. Both must
  // be in the world (logged otherwise); the setting ends when either leaves it.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  // The layer collision matrix: which layers touch each other. Content sets it in Project.json
  // ("collisionMatrix": {"ignore": [["Bullet", "Bullet"], ...]}); every pair touches by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Brings the world in line with the transforms now; queries and steps do this themselves.
  static void SyncTransforms();

  static void Reset();
};

}  // namespace eng
