#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "player/IHittable.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A prop that shatters at its first hit: it leaves its break effect where its reference stands
// and is gone at the end of the frame. A plain breakable stops a shot that may hit only one
// thing; windows and ice blocks let every shot through (Glass, IceCube). A breakable breaks once:
// later hits in the same frame (a second pellet, a blast) find it already broken.
class BreakableObject : public eng::Behaviour, public IHittable {
  ENG_OBJECT(BreakableObject, eng::Behaviour)

 public:
  // Made at the break, for effectLifetime scaled seconds; none leaves nothing.
  eng::AssetRef<eng::Template> effectOnBreak;
  float effectLifetime = 10;
  // Where the effect stands; the breakable itself when not set (kept from the first use).
  eng::Ref<eng::Transform> referenceObject;

  // The break: the effect (when there is one), then the object goes.
  void OnHit(const ProjectileHitData& data) override;
  // The effect at the reference's position and rotation; none without a template.
  virtual eng::GameObject* CreateEffect();
  bool DestroysProjectile() override { return false; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return false; }

  // Broken already (its object is about to go).
  bool IsBroken() const;

  static void Reflect(eng::TypeBuilder<BreakableObject>& t) {
    t.Field("effectOnBreak", &BreakableObject::effectOnBreak)
        .Field("effectLifetime", &BreakableObject::effectLifetime)
        .Field("referenceObject", &BreakableObject::referenceObject);
  }

 protected:
  eng::Transform* Reference();
  // Every particle system of `effect` emits from the first mesh among this object's own.
  void EmitFromOwnMesh(eng::GameObject* effect) const;
};
