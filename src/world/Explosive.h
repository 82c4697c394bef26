#pragma once

#include <cstdint>
#include <vector>

#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "math/Vector3.h"
#include "physics/Rigidbody.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"

class Explosive;

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// What a blast hands every explodable thing in its radius (Explosive::ExplosionData). Valid for
// the call only.
struct ExplosionData {
  eng::Vector3 position;
  Explosive* source = nullptr;
};

// Everything that blows up: barrels and other explosive props, the blast a wrecked car or a
// crashing helicopter leaves, the blast a rocket carries. An explosion pushes the wreck's pieces,
// hands a record to every explodable thing within its radius once, sets off other explosives
// a quarter second later (unscaled, bound to that explosive so it never outlives it), dips the
// music, shakes the view and raises GameEvents::onExplosion. It deals no damage itself.
//
// An explosive explodes once. One with an intact model stops bullets and explodes when hit; its
// wreck lets them through.
class Explosive : public eng::Behaviour, public IHittable, public IExplodable {
  ENG_OBJECT(Explosive, eng::Behaviour)

 public:
  using ExplosionData = ::ExplosionData;

  // Unscaled seconds between a blast reaching an explosive and its own.
  static constexpr float kChainDelay = 0.25f;

  // Mask of the blast's overlap, computed by layer name once per process (0 until the first
  // explosive).
  static inline uint32_t hittable_layers = 0;

  // The push of the wreck's pieces.
  float force = 200;
  float radius = 2;
  float upForce = 0.5f;
  eng::ForceMode mode = eng::ForceMode::Impulse;
  // The intact model, switched off by the blast; the wreck with its pieces, switched on.
  eng::Ref<eng::GameObject> alive;
  eng::Ref<eng::GameObject> destroyed;
  // Spawned at the explosive, unturned, for destroyEffectAfter scaled seconds.
  eng::AssetRef<eng::Template> effect;
  // Where enemies aim; the explosive itself when not set.
  eng::Ref<eng::Transform> hitTarget;
  eng::AssetRef<SoundEffect> explosionSound;
  // Played when a bullet hits it.
  eng::AssetRef<SoundEffect> preExplosionSound;
  float destroyEffectAfter = 5;

  // Explodes where it stands unless it has exploded, is about to, or its intact model is off.
  void Explode();
  // The blast at `position`, unconditionally.
  void Explode(const eng::Vector3& position);
  // Not exploded and not about to.
  bool IsActive() const { return _active; }

  // IHittable: a hit sounds the fuse and explodes it.
  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override;
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }
  // IExplodable: another blast sets it off after kChainDelay; never back at that blast.
  void OnExplosion(const ExplosionData& data) override;

  // Forgets the mask (a fresh process).
  static void Reset();

  static void Reflect(eng::TypeBuilder<Explosive>& t) {
    t.Field("force", &Explosive::force)
        .Field("radius", &Explosive::radius)
        .Field("upForce", &Explosive::upForce)
        .Field("mode", &Explosive::mode)
        .Field("alive", &Explosive::alive)
        .Field("destroyed", &Explosive::destroyed)
        .Field("effect", &Explosive::effect)
        .Field("hitTarget", &Explosive::hitTarget)
        .Field("explosionSound", &Explosive::explosionSound)
        .Field("preExplosionSound", &Explosive::preExplosionSound)
        .Field("destroyEffectAfter", &Explosive::destroyEffectAfter);
  }

 protected:
  void Awake() override;

 private:
  bool Handled(const IExplodable* explodable) const;
  void AddHit(IExplodable* explodable);
  void PushPieces(const eng::Vector3& position);
  void ReachReceivers(const eng::Vector3& position);

  std::vector<eng::Ref<IExplodable>> _hits;
  bool _active = true;
};
