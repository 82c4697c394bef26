#pragma once

#include "engine/AssetRef.h"
#include "engine/Sprite.h"
#include "player/IExplodable.h"
#include "player/ITrackable.h"
#include "world/BreakableObject.h"

// The box of gems a drone carries: an objective the interface marks and the win waits for. Shot,
// caught in a blast or brought down with its drone, it breaks: the drone cooldown starts, the
// game is saved, a flock of gems flies to the currency bar and the gems are paid, once whatever
// reaches it in the same frame.
class GemBox : public BreakableObject, public IExplodable, public ITrackable {
  ENG_OBJECT(GemBox, BreakableObject)

 public:
  // The off-screen marker's picture.
  eng::AssetRef<eng::Sprite> trackIcon;

  // The breakable's effect, then the break.
  void OnHit(const ProjectileHitData& data) override;
  // The break, without an effect.
  void OnExplosion(const ExplosionData& data) override;
  // Also when its drone is destroyed. Once per box.
  void Break();
  bool Rewarded() const { return _rewarded; }

  eng::Transform* GetReference() override { return GetTransform(); }
  eng::Sprite* GetTrackIcon() override { return trackIcon.Get(); }

  static void Reflect(eng::TypeBuilder<GemBox>& t) { t.Field("trackIcon", &GemBox::trackIcon); }

 protected:
  void Start() override;

 private:
  void Reward();

  bool _rewarded = false;
  bool _broken = false;
};
