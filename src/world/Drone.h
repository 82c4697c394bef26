#pragma once

#include <cstdint>
#include <vector>

#include "audio/AudioSource.h"
#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "math/Vector3.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"
#include "player/ILockable.h"
#include "tween/Easing.h"
#include "world/GemBox.h"
#include "world/ObjectivesStatus.h"

class Actor;
enum class Cameras : int32_t;

// A small flying drone that follows one enemy with a box of gems: it hovers near the enemy,
// hopping to a free spot around it every few seconds, settles to the ground when the enemy dies
// and climbs away when the level is won. A shot or a blast blows it apart and breaks its box,
// which pays. It runs on its own per-frame calls and tweens, not in the AI's step, and keeps
// going after the result.
//
// Its own colliders hang below it on bodies of their own (a shot finds the drone above them); the
// box carries its own body, so a shot at the box alone breaks only the box.
class Drone : public eng::Behaviour, public IHittable, public IExplodable, public ILockable {
  ENG_OBJECT(Drone, eng::Behaviour)

 public:
  // A spot is clear when a sphere of this radius there meets nothing.
  static constexpr float kClearance = 0.3f;
  // Raise of a blocked spot, and how many times.
  static constexpr float kRaise = 1.5f;
  static constexpr int kTries = 3;
  // The highest hover height unless its enemy stands higher.
  static constexpr float kCeiling = 12;
  // Hops go this far (a random radius) from the enemy.
  static constexpr float kHopMin = 2;
  static constexpr float kHopMax = 4;
  // The win's climb.
  static constexpr float kClimb = 30;
  static constexpr float kClimbTime = 4.5f;

  eng::AssetRef<eng::Template> explosion;
  eng::Ref<GemBox> box;
  // Seconds of hover at each spot, plus a random 0 to 0.5.
  float waitTime = 1.5f;
  // Units per second of its hops; at 0 or below it jumps.
  float speed = 1;
  eng::Ease ease = eng::Ease::InOutSine;
  eng::AssetRef<SoundEffect> droneExplosion;
  eng::AssetRef<SoundEffect> droneLoop;

  // Follows `actor` from now on, hovering above it at once (its propellers start). An enemy
  // standing high raises the lowest hover height to 1.5 above it.
  void AttachTo(Actor* actor);
  // Flies to `p` (raised while blocked, at most kTries times), or is placed there, then hovers.
  void Reposition(eng::Vector3 p, bool animate);
  // The hover: after waitTime and a little, it looks for its next spot.
  void OnStopped();
  // Nothing within kClearance of `p`.
  bool CheckPosition(const eng::Vector3& p) const;
  // Nothing in the way from where it is to `p`.
  bool CheckTrajectory(const eng::Vector3& p) const;
  // Blows up once: the blast, its pieces fall and strike, the box breaks; the blast sound every
  // time.
  void Explode();
  // Its box was shot: the animation of the loss, while it flies.
  void PlayHit();

  bool IsAlive() const { return _alive; }
  float InitialHeight() const { return _initialHeight; }
  Actor* Followed() const { return _actor.Get(); }
  // The spot of the hop under way.
  eng::Vector3 Target() const { return _position; }
  bool LookingForPath() const { return _lookingForPath; }
  // Where hops look for a spot: everything but the layer "Hittable".
  static uint32_t SpotMask();

  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return true; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return false; }
  void OnExplosion(const ExplosionData& data) override;
  eng::Vector3 ReturnTarget() override;
  bool AliveCheck() override { return _alive; }

  static void Reflect(eng::TypeBuilder<Drone>& t) {
    t.Field("explosion", &Drone::explosion)
        .Field("box", &Drone::box)
        .Field("waitTime", &Drone::waitTime)
        .Field("speed", &Drone::speed)
        .Field("ease", &Drone::ease)
        .Field("droneExplosion", &Drone::droneExplosion)
        .Field("droneLoop", &Drone::droneLoop);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFovChange(float fov, Cameras camera);
  void OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData& data);
  void OnSoundChanged(bool on);
  // Its hops, tilts, climb and hover timer end.
  void KillTweens();
  // The loop's volume at that zoom.
  static float LoopVolume(float fov);
  void Settle();

  eng::Ref<eng::AudioSource> _droneloopAudioSource;
  bool _alive = true;
  float _initialHeight = 6;
  eng::Ref<Actor> _actor;
  bool _lookingForPath = false;
  int _maxTries = kTries;
  eng::Vector3 _position;
  std::vector<eng::ScopedConnection> _connections;
};
