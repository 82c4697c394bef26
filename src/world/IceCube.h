#pragma once

#include <vector>

#include "anim/MaterialPropertyBlock.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "tween/Sequence.h"
#include "world/BreakableObject.h"
#include "world/DeadlyPhysics.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

// A block of ice: it stands in people's way and may hold heavy things up. It glows in a slow
// pulse (the material's "_Test" property) until a shot or blast breaks it; the shot flies on.
// Breaking it leaves its shards and extra effects, frees the path-finding grid where it stood and
// arms the deadly objects it held, which fall.
class IceCube : public BreakableObject {
  ENG_OBJECT(IceCube, BreakableObject)

 public:
  // The pulse: from kPulseFrom to kPulseTo over kPulseRise seconds, then kPulseRest seconds.
  static constexpr float kPulseFrom = -0.38f;
  static constexpr float kPulseTo = 0.62f;
  static constexpr float kPulseRise = 1;
  static constexpr float kPulseRest = 2;

  // Scaled seconds the break effect stays.
  int particleLifeTime = 5;
  // Armed when the block breaks.
  std::vector<eng::Ref<DeadlyPhysics>> killingObjects;
  // Made at the block, unturned, on the layer "Environment".
  std::vector<eng::AssetRef<eng::Template>> extraEffects;

  void OnHit(const ProjectileHitData& data) override;
  bool IgnoreMultiHitCheck() override { return true; }

  // The pulse's value now.
  float Pulse() const { return _pulse; }

  static void Reflect(eng::TypeBuilder<IceCube>& t) {
    t.Field("particleLifeTime", &IceCube::particleLifeTime)
        .Field("killingObjects", &IceCube::killingObjects)
        .Field("extraEffects", &IceCube::extraEffects);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPulse(float value);

  eng::Ref<eng::Collider> _collider;
  eng::Ref<eng::MeshRenderer> _renderer;
  eng::MaterialPropertyBlock _block;
  eng::Sequence _seq;
  float _pulse = kPulseFrom;
};
