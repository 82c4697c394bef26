#pragma once

#include <vector>

#include "core/audio/SoundEffect.h"
#include "engine/AssetRef.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "physics/ICollisionListener.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"
#include "world/HeliBlades.h"
#include "world/Vehicle.h"

enum class Cameras : int32_t;

namespace eng {
class AudioSource;
class Rigidbody;
class Transform;
}  // namespace eng

// A vehicle that flies: once its pilot sits and every reserved seat is taken it takes off (the
// rotors spin up for a second), flies its waypoints along a Catmull-Rom curve at `speed`, turning
// towards each next one and leaning into its turns, and at the end hovers (the riders are told)
// or lands. Killed (its pilot dead in flight, shot down, a blast) it tumbles and crashes on the
// ground, in a blast of its `explosive`, its rotors breaking off as deadly debris.
//
// It runs on the engine's per-frame and contact calls and on scaled-time tweens, so it keeps
// flying after the level's result. Its own rigid body is kinematic while it flies.
class FlyingObject : public Vehicle,
                     public IHittable,
                     public IExplodable,
                     public eng::ICollisionListener {
  ENG_OBJECT(FlyingObject, Vehicle)

 public:
  // Units per second; only speeds above 0 are taken.
  float speed = 1;
  // Flying (a level may start it in the air).
  bool inAir = false;
  // The body that leans.
  eng::Ref<eng::Transform> offset;
  // The blast of the crash.
  eng::AssetRef<eng::Template> explosive;
  std::vector<eng::Ref<HeliBlades>> blades;
  // The engine loop.
  eng::AssetRef<SoundEffect> loopSound;
  // The waypoints of the current flight.
  std::vector<eng::Ref<eng::Transform>> flyPoints;

  float Speed() const { return speed; }
  // A speed of 0 or below is refused (logged): it would make the flight last for ever.
  void SetSpeed(float value);
  bool InAir() const { return inAir; }
  bool GoingUp() const { return goingUp; }
  bool Exploded() const { return _exploded; }
  // The playing engine loop; null without one.
  eng::AudioSource* LoopSource() const;

  // The rotors start (at full speed when in the air) and the engine loop plays.
  void TurnBlades();
  void SetPath(const std::vector<eng::Ref<eng::Transform>>& path, bool autoExit);
  // Every seated rider rises one mental step, in seat order.
  void IncreaseAlert();
  // Turns to the yaw `angle` (degrees) over half a second.
  void SetLookDirection(float angle);
  // Turns over a second to face the point horizontally.
  void LookAt(const eng::Vector3& point);
  void UpdateGraph();
  using Vehicle::UpdateGraph;
  // Off: lands. On: takes off and flies once a pilot sits and every reserved seat is taken; with
  // only a pilot, the rotors start.
  void ToggleEngine(bool on) override;
  void ForceExit() override;
  // Takes off from the ground, or flies the waypoints from where it hovers.
  void GoAlongPath();
  // The rotors slow, the riders are told; the aircraft stays where the flight ended.
  void Descend();
  virtual void OnKilled();
  // Once only.
  virtual void Crash();

  void OnHit(const ProjectileHitData&) override {}
  bool DestroysProjectile() override { return true; }
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }
  // Kills and crashes it (once).
  void OnExplosion(const ExplosionData& data) override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  static void Reflect(eng::TypeBuilder<FlyingObject>& t) {
    t.Field("speed", &FlyingObject::speed)
        .Field("inAir", &FlyingObject::inAir)
        .Field("offset", &FlyingObject::offset)
        .Field("explosive", &FlyingObject::explosive)
        .Field("blades", &FlyingObject::blades)
        .Field("loopSound", &FlyingObject::loopSound)
        .Field("flyPoints", &FlyingObject::flyPoints);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  eng::Bounds PathFinderBounds() const override;
  // A second after the take-off began: in the air (or, without a pilot, everyone leaves).
  virtual void OnWentUp(const std::function<void()>& afterUp);
  bool PilotSeated() const { return HasDriver(); }

  eng::Ref<eng::Rigidbody> _rb;

 private:
  void OnSoundChanged(bool on);
  void OnFovChange(float fov, Cameras camera);
  void SetLoopVolume(float fov, bool on);
  void Lean();
  void StopLoop();

  eng::Vector3 _previousForward;
  eng::Vector3 _prevPos;
  bool _exploded = false;
  bool _autoExit = false;
  eng::Ref<eng::AudioSource> _loopAudioSource;
  bool goingUp = false;
  // Within the take-off's second: a second engine start must not take off again.
  bool _ascending = false;
  bool _killable = false;
  eng::Connection _zoomConnection;
  eng::Connection _soundConnection;
};
