/*
 * Turns the grid's questions into physics queries that ignore triggers. Single calls ask for one
 * ray, sphere or capsule, while column calls pass the whole grid on at once. Column rays land in a
 * buffer the probe keeps, so two CastDownColumns calls on one probe must not run at the same time.
 */
#include "nav/PhysicsProbe.h"

#include <cstdint>

#include "physics/Physics.h"

namespace eng {

bool PhysicsProbe::CastDown(const Vector3& origin, float distance, int layerMask,
                            GroundHit& hit) const {
  RaycastHit found;
  // On a miss `hit` keeps whatever the caller had in it.
  if (!Physics::Raycast(origin, Vector3::down(), found, distance, static_cast<uint32_t>(layerMask),
                        QueryTriggerInteraction::Ignore))
    return false;
  hit.point = found.point;
  hit.normal = found.normal;
  return true;
}

bool PhysicsProbe::Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                            int layerMask) const {
  // The cast keeps the bits: -1 becomes a mask with all 32 layers set.
  const auto mask = static_cast<uint32_t>(layerMask);
  if (bottom == top)
    return Physics::CheckSphere(bottom, radius, mask, QueryTriggerInteraction::Ignore);
  return Physics::CheckCapsule(bottom, top, radius, mask, QueryTriggerInteraction::Ignore);
}

void PhysicsProbe::CastDownColumns(const ColumnGrid& columns, float top, float distance,
                                   int layerMask, std::vector<GroundHit>& hits,
                                   std::vector<uint8_t>& found) const {
  std::vector<RaycastHit>& rays = rays_;
  Physics::RaycastColumns(columns, top, distance, rays, static_cast<uint32_t>(layerMask),
                          QueryTriggerInteraction::Ignore);
  // Both arrays take the length of the rays, so index i means the same column in all three.
  hits.resize(rays.size());
  found.resize(rays.size());
  for (size_t i = 0; i < rays.size(); ++i) {
    found[i] = rays[i].collider != nullptr ? 1 : 0;
    hits[i].point = rays[i].point;
    // A missed column gets an upward normal, but its point is copied as it stands, so `found`
    // decides whether the hit counts.
    hits[i].normal = found[i] != 0 ? rays[i].normal : Vector3::up();
  }
}

void PhysicsProbe::OverlapColumns(const ColumnGrid& columns, const std::vector<float>& bottoms,
                                  float rise, float radius, int layerMask,
                                  std::vector<uint8_t>& blocked) const {
  Physics::CheckCapsuleColumns(columns, bottoms, rise, radius, blocked,
                               static_cast<uint32_t>(layerMask), QueryTriggerInteraction::Ignore);
}

}  // namespace eng
