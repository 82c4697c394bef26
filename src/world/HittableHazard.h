#pragma once

#include "player/IExplodable.h"
#include "ui/WiredEvent.h"
#include "world/HittableObject.h"

// A hittable prop that gives way once worn down (a chain holding a load, a rotten support): hits
// take their damage from its health, and once it is below 0, or a blast reaches it, its scene
// actions run in their order (release the load, arm what falls). It gives way once, unless it is
// repeatable: then every later hit and blast runs them again.
class HittableHazard : public HittableObject, public IExplodable {
  ENG_OBJECT(HittableHazard, HittableObject)

 public:
  int health = 1;
  bool repeatable = false;
  eng::WiredEvent<> actions;

  void OnHit(const ProjectileHitData& data) override;
  void OnExplosion(const ExplosionData& data) override;
  // The actions, unless it has given way already (and is not repeatable).
  void Activate();
  bool Activated() const { return _activated; }

  static void Reflect(eng::TypeBuilder<HittableHazard>& t) {
    t.Field("health", &HittableHazard::health)
        .Field("repeatable", &HittableHazard::repeatable)
        .Field("actions", &HittableHazard::actions);
  }

 private:
  bool _activated = false;
};
