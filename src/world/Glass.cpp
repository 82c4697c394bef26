/*
 * Shattering runs through the base class: OnHit makes sure there is an effect to spawn, then
 * BreakableObject::OnHit does the breaking, and the CreateEffect override adds the window's own
 * shards and sound. AddComponents is separate from that path and only prepares the object for
 * physics.
 */
#include "world/Glass.h"

#include <vector>

#include "anim/MeshFilter.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"

ENG_REGISTER(Glass);

void Glass::OnHit(const ProjectileHitData& data) {
  // A shot through a window already broken makes neither sound nor shards.
  if (IsBroken()) return;
  Sounds::Play(&Sounds::projectileGlassBreakHeli);
  // The breakable makes an effect only when it has one: the registry's shards stand in first.
  if (!effectOnBreak) {
    if (const GameResources* resources = The::Resources.Get())
      effectOnBreak = resources->glassShatter;
  }
  BreakableObject::OnHit(data);
}

eng::GameObject* Glass::CreateEffect() {
  eng::GameObject* effect = BreakableObject::CreateEffect();
  // The shards must come from this window's shape, whichever effect was spawned, the shared one
  // included.
  EmitFromOwnMesh(effect);
  const Sounds* sounds = The::UISounds.Get();
  if (SoundEffect* sound = sounds != nullptr ? sounds->projectileGlassBreak.Get() : nullptr)
    sound->Play3D(GetTransform()->Position(), 1);
  return effect;
}

void Glass::AddComponents() {
  if (GetComponent<eng::Collider>() == nullptr) {
    const auto* filter = GetComponent<eng::MeshFilter>();
    const eng::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    auto* collider = GetGameObject()->AddComponent<eng::MeshCollider>();
    if (mesh != nullptr) {
      // Our meshes carry their bounds only: the hull of the window is its box.
      const eng::Bounds bounds = mesh->GetBounds();
      // Eight points, one for each mix of minimum and maximum. A pane from (-1, 0, 0) to (1, 2,
      // 0.1) starts with (-1, 0, 0), then (-1, 0, 0.1), and ends with (1, 2, 0.1).
      std::vector<eng::Vector3> corners;
      for (const float x : {bounds.Min().x, bounds.Max().x}) {
        for (const float y : {bounds.Min().y, bounds.Max().y}) {
          for (const float z : {bounds.Min().z, bounds.Max().z})
            corners.push_back({x, y, z});
        }
      }
      collider->SetMesh(std::move(corners), {});
    }
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
  }
  if (GetComponent<eng::Rigidbody>() == nullptr) {
    auto* body = GetGameObject()->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the pane stays where it was placed.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
}
