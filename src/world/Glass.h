#pragma once

#include "world/BreakableObject.h"

// A window: every shot flies through it and shatters it, with the break of glass heard as the
// shot lands and the shards' sound at the window. A window without an effect of its own
// shatters into the resource registry's glassShatter, its shards flying off the window's mesh.
// It needs a trigger collider and a kinematic body (AddComponents gives both).
class Glass : public BreakableObject {
  ENG_OBJECT(Glass, BreakableObject)

 public:
  // Also what an exploding car does to each of its windows, with an empty record.
  void OnHit(const ProjectileHitData& data) override;
  eng::GameObject* CreateEffect() override;
  bool IgnoreMultiHitCheck() override { return true; }

  // Editor set-up: a convex trigger collider around the window's mesh and a kinematic body
  // without gravity, each only when it has none.
  void AddComponents();

  static void Reflect(eng::TypeBuilder<Glass>& t) {
    t.Method("AddComponents", &Glass::AddComponents);
  }
};
