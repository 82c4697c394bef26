#pragma once

struct ProjectileHitData;

namespace eng {
class Transform;
}

// Something a projectile can hit: people, vehicles, explosives and props. The projectile looks for
// it on the hit collider's body (or the collider) and its parents, hits each one once, and asks
// it whether the shot ends there.
class IHittable {
 public:
  virtual ~IHittable() = default;
  // The hit record is valid for the call only.
  virtual void OnHit(const ProjectileHitData& data) = 0;
  // The shot ends on this hittable (a car, an intact barrel); false lets it fly through (people).
  virtual bool DestroysProjectile() = 0;
  // Where enemies aim at it.
  virtual eng::Transform* GetTarget() = 0;
  // A shot that may hit only one hittable still flies through this one (glass, ice).
  virtual bool IgnoreMultiHitCheck() = 0;
};
