#include "nav/PhysicsProbe.h"

#include <cstdint>

#include "physics/Physics.h"

namespace eng {

bool PhysicsProbe::CastDown(const Vector3& origin, float distance, int layerMask,
                            GroundHit& hit) const {
  RaycastHit found;
  if (!Physics::Raycast(origin, Vector3::down(), found, distance, static_cast<uint32_t>(layerMask),
                        QueryTriggerInteraction::Ignore))
    return false;
  hit.point = found.point;
  hit.normal = found.normal;
  return true;
}

bool PhysicsProbe::Overlaps(const Vector3& bottom, const Vector3& top, float radius,
                            int layerMask) const {
  const auto mask = static_cast<uint32_t>(layerMask);
  if (bottom == top)
    return Physics::CheckSphere(bottom, radius, mask, QueryTriggerInteraction::Ignore);
  return Physics::CheckCapsule(bottom, top, radius, mask, QueryTriggerInteraction::Ignore);
}

}  // namespace eng
