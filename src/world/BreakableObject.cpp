/*
 * Replaces a hit object with a break effect that removes itself after its lifetime, and gives
 * derived breakables a way to shape that effect like themselves.
 */
#include "world/BreakableObject.h"

#include "anim/MeshFilter.h"
#include "anim/ParticleSystem.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"

ENG_REGISTER(BreakableObject);

bool BreakableObject::IsBroken() const {
  // The component or its whole object may be the one marked for destruction; either counts as
  // broken.
  return IsDestroyPending() || GetGameObject()->IsDestroyPending();
}

eng::Transform* BreakableObject::Reference() {
  if (!referenceObject) referenceObject = GetTransform();
  return referenceObject.Get();
}

void BreakableObject::OnHit(const ProjectileHitData&) {
  if (IsBroken()) return;
  if (effectOnBreak) {
    if (eng::GameObject* effect = CreateEffect()) eng::Destroy(effect, effectLifetime);
  }
  // The effect is made first because its place may be this object's own transform.
  eng::Destroy(GetGameObject());
}

eng::GameObject* BreakableObject::CreateEffect() {
  const eng::Template* effect = effectOnBreak.Get();
  if (effect == nullptr) return nullptr;
  const eng::Transform* at = Reference();
  return eng::Instantiate(*effect, at->Position(), at->Rotation());
}

void BreakableObject::EmitFromOwnMesh(eng::GameObject* effect) const {
  if (effect == nullptr) return;
  const auto* filter = GetComponentInChildren<eng::MeshFilter>(true);
  // Without a mesh filter the particle systems are given a null mesh.
  eng::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
  for (eng::ParticleSystem* particles : effect->GetComponentsInChildren<eng::ParticleSystem>(true))
    particles->SetShapeMesh(mesh);
}
