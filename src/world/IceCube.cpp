/*
 * Runs an ice block's endless glow and its breaking. The sequence built in Awake calls ShowPulse
 * through a captured this, so OnDestroy has to kill it. OnHit saves the position first, then makes
 * the effects, frees the grid, destroys the object and arms what it held.
 */
#include "world/IceCube.h"

#include "anim/MeshRenderer.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "math/Vector4.h"
#include "nav/Pathfinder.h"
#include "physics/Collider.h"
#include "tween/Tweens.h"

ENG_REGISTER(IceCube);

void IceCube::Awake() {
  _collider = GetComponentInChildren<eng::Collider>(true);
  _renderer = GetComponentInChildren<eng::MeshRenderer>(true);
  _seq = eng::Tweens::NewSequence();
  _seq.Append(eng::Tweens::To([] { return kPulseFrom; }, [this](float v) { ShowPulse(v); },
                              kPulseTo, kPulseRise))
      .AppendInterval(kPulseRest);
  // One round lasts 3 seconds, a rise of 1 and a rest of 2, and repeats until the sequence is
  // killed.
  _seq.SetLoops(-1).SetTarget(this);
}

void IceCube::OnDestroy() {
  _seq.Kill();
}

void IceCube::ShowPulse(float value) {
  _pulse = value;
  eng::MeshRenderer* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  // Reading the renderer's current block first keeps its other properties when the block is
  // written back.
  renderer->GetPropertyBlock(_block);
  _block.SetVector("_Test", eng::Vector4{value, 0, 0, 0});
  renderer->SetPropertyBlock(_block);
}

void IceCube::OnHit(const ProjectileHitData&) {
  if (IsBroken()) return;
  const eng::Vector3 at = GetTransform()->Position();
  // Blocks are meant to carry their shards; one without any still breaks.
  eng::GameObject* effect = CreateEffect();
  EmitFromOwnMesh(effect);
  for (const eng::AssetRef<eng::Template>& extra : extraEffects)
    Utilities::CreateObject(extra.Get(), at, eng::Quaternion::identity(), "Environment");
  // The grid sees the block while its collider stands: it goes first.
  if (eng::Collider* collider = _collider.Get()) {
    // Read before the collider is switched off, while it still reports the space it fills.
    const eng::Bounds bounds = collider->WorldBounds();
    collider->SetEnabled(false);
    eng::Pathfinder::UpdateGraphs(bounds);
  }
  const Sounds* sounds = The::UISounds.Get();
  if (SoundEffect* sound = sounds != nullptr ? sounds->projectileBreakIceBlock.Get() : nullptr)
    sound->Play3D(at, 1);
  if (effect != nullptr) eng::Destroy(effect, static_cast<float>(particleLifeTime));
  eng::Destroy(GetGameObject());
  // Armed after the collider is off, so this block no longer holds them up; objects already gone
  // are skipped.
  for (const eng::Ref<DeadlyPhysics>& deadly : killingObjects) {
    if (DeadlyPhysics* object = deadly.Get()) object->TurnOn();
  }
}
