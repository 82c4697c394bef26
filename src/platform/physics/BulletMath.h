#pragma once

// Conversions between the engine's math and Bullet's. Both use the same component order and the
// same product and rotation formulas, so values pass through unchanged.

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace eng {

inline btVector3 ToBullet(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 ToEngine(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion ToEngine(const btQuaternion& q) {
  return Quaternion(q.x(), q.y(), q.z(), q.w()).Normalized();
}

// Bullet has no defence against NaN or endless values: one of them spreads through the world.
inline bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Keeps the body's spin at or under `maxSpeed` radians per second.
inline void ClampSpin(btRigidBody& body, float maxSpeed) {
  const btVector3 w = body.getAngularVelocity();
  const btScalar speed = w.length();
  if (speed > maxSpeed && speed > 0) body.setAngularVelocity(w * (maxSpeed / speed));
}

}  // namespace eng
