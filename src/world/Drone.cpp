/*
 * Flies a drone in hops around an actor, driven by tweens and one flag, `_lookingForPath`. The
 * timer in OnStopped raises the flag, Update then tries spots until one is clear, and Reposition
 * lowers it and starts the flight, whose end calls OnStopped again. AttachTo has to start this
 * cycle. A win, a lost actor or an explosion ends it, and `_alive` keeps a wrecked drone out of it
 * for good.
 */
#include "world/Drone.h"

#include <algorithm>

#include "anim/Animator.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/util/KZUtils.h"
#include "core/util/MiscExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/CinemaCameraController.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "world/Actor.h"
#include "world/DeadlyPhysics.h"
#include "world/GemBox.h"

ENG_REGISTER(Drone);

using eng::Vector3;

namespace {

// A random bit more hover at each spot.
constexpr float kExtraWait = 0.5f;
// A settling drone stops this far above the ground it found this far below, ten times slower
// than it hops.
constexpr float kGroundOffset = 0.2f;
constexpr float kGroundReach = 10;
constexpr float kSettleSlowdown = 10;
// The tilt of a hop: degrees per second of flight, at most kMaxTilt, over a third of the hop.
constexpr float kTiltPerSecond = 4;
constexpr float kMaxTilt = 30;
// The blast pushes its pieces with a random whole force in [kPushMin, kPushMax).
constexpr int kPushMin = 10;
constexpr int kPushMax = 20;
constexpr float kPushRadius = 0.5f;
constexpr float kPushUp = 0.2f;
constexpr float kBlastLife = 5;
// The propeller loop: louder zoomed in (field of view kFovIn) than out (kFovOut).
constexpr float kFovIn = 5;
constexpr float kFovOut = 61;
constexpr float kLoopIn = 0.1f;
constexpr float kLoopOut = 0.05f;
// The lock-on point above its centre.
constexpr float kDroneLockLift = 0.4f;

bool SoundsOn() {
  return !Var::save || Var::save->settings.sounds_enabled;
}

}  // namespace

// All bits but one: were the layer at index 8, the result would be 0xFFFFFEFF. The `& 31` keeps
// the shift count inside 0 to 31, outside which the shift is undefined.
uint32_t Drone::SpotMask() {
  return ~(1u << static_cast<uint32_t>(eng::ProjectSettings::NameToLayer("Hittable") & 31));
}

void Drone::OnEnable() {
  _connections.clear();
  _connections.emplace_back(
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &Drone::OnFovChange));
  _connections.emplace_back(
      GameEvents::onGameStatusChanged.Subscribe(this, &Drone::OnGameStatusChanged));
  _connections.emplace_back(GameEvents::onSoundChanged.Subscribe(this, &Drone::OnSoundChanged));
}

void Drone::OnDisable() {
  _connections.clear();
  if (SoundEffect* loop = droneLoop.Get()) loop->StopAll();
}

void Drone::AttachTo(Actor* actor) {
  _actor = actor;
  if (actor == nullptr) return;
  const Vector3 at = actor->GetTransform()->Position();
  // Keeps the lowest hover at least 1 above the actor: with the default 6, an actor at 5 changes
  // nothing, one at 5.5 lifts it to 7.
  if (at.y > _initialHeight - 1) _initialHeight = at.y + kRaise;
  Reposition({at.x, _initialHeight, at.z}, false);
  if (SoundEffect* loop = droneLoop.Get()) {
    const SoundEffect::PlayResult playing = loop->Play();
    _droneloopAudioSource = playing.Source();
  }
}

float Drone::LoopVolume(float fov) {
  return MiscExtensions::Map(fov, kFovIn, kFovOut, kLoopIn, kLoopOut);
}

void Drone::OnSoundChanged(bool on) {
  eng::AudioSource* source = _droneloopAudioSource.Get();
  if (source == nullptr) return;
  const CinemaCameraController* camera = The::Camera.Get();
  // Without a camera the zoomed-out, quieter volume applies.
  const float fov = camera != nullptr ? camera->GetFirstPersonFov() : kFovOut;
  source->SetVolume(on ? LoopVolume(fov) : 0);
}

void Drone::OnFovChange(float fov, Cameras) {
  eng::AudioSource* source = _droneloopAudioSource.Get();
  if (source == nullptr || !source->IsPlaying()) return;
  source->SetVolume(SoundsOn() ? LoopVolume(fov) : 0);
}

// Both targets are needed: flights, tilts and the climb belong to the transform, the hover timer
// to `this` (see SetTarget in OnStopped).
void Drone::KillTweens() {
  eng::Tweens::KillTarget(GetTransform());
  eng::Tweens::KillTarget(this);
}

void Drone::OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData&) {
  if (status != ObjectivesStatus::Win || !_alive) return;
  // The hover timer would send it on another hop and undo the climb.
  KillTweens();
  _lookingForPath = false;
  // Relative, so a drone at height 8 ends at 38. Nothing is hooked to its end, so no hover
  // follows.
  eng::TransformTweens::MoveY(*GetTransform(), kClimb, kClimbTime).SetRelative();
  eng::Log::Info("Drone climbs away");
}

bool Drone::CheckPosition(const Vector3& p) const {
  return !eng::Physics::CheckSphere(p, kClearance, SpotMask());
}

bool Drone::CheckTrajectory(const Vector3& p) const {
  const Vector3 from = GetTransform()->Position();
  const Vector3 to = p - from;
  eng::RaycastHit hit;
  return !eng::Physics::SphereCast(from, kClearance, to.Normalized(), hit, to.Magnitude(),
                                   SpotMask());
}

void Drone::Reposition(Vector3 p, bool animate) {
  // Each raise uses up a try, and the last one is taken unchecked: a blocked 6 goes to 7.5, 9 and
  // at most 10.5. Thus the loop ends even where nothing is free.
  while (_maxTries > 0 && !CheckPosition(p)) {
    --_maxTries;
    p.y += kRaise;
  }
  _lookingForPath = false;
  _maxTries = kTries;
  eng::Transform* transform = GetTransform();
  const Vector3 from = transform->Position();
  // Three units at speed 1 take 3 s. Zero time, from no speed or no distance, means placing it
  // directly, which also avoids normalising a zero vector below.
  const float time = speed > 0 ? Vector3::Distance(from, p) / speed : 0;
  if (!animate || time <= 0) {
    transform->SetPosition(p);
    OnStopped();
    return;
  }
  // An earlier flight or hover timer would otherwise act on top of this hop.
  KillTweens();
  _position = p;
  eng::TransformTweens::Move(*transform, p, time).SetEase(ease).OnComplete([this] { OnStopped(); });
  // A 3 s hop tilts by -12 degrees, and from 7.5 s on by -30. The axis is level and square to the
  // flight, so a level hop along +x gives (0, 0, -12) and one straight up gives no tilt.
  const float tilt = std::clamp(-kTiltPerSecond * time, -kMaxTilt, 0.0f);
  const Vector3 euler = Vector3::Cross((p - from).Normalized(), Vector3::up()) * tilt;
  eng::Transform* self = transform;
  const eng::Ease curve = ease;
  // Tilts over the first third, levels out over the second and flies level for the last.
  eng::TransformTweens::Rotate(*transform, euler, time / 3)
      .SetEase(ease)
      .OnComplete([self, time, curve] {
        eng::TransformTweens::Rotate(*self, Vector3::zero(), time / 3).SetEase(curve);
      });
}

void Drone::OnStopped() {
  // Lasts 1.5 to 2 s by default. It is tagged with `this` so that KillTweens can cancel it before
  // it reopens the search.
  eng::Tweens::DelayedCall(waitTime + eng::Random::Range(0.0f, kExtraWait), [this] {
    _lookingForPath = true;
  }).SetTarget(this);
}

void Drone::Update() {
  if (!_alive || !_lookingForPath) return;
  const Actor* actor = _actor.Get();
  if (actor == nullptr || !actor->IsAlive()) {
    Settle();
    return;
  }
  Vector3 candidate = actor->GetTransform()->Position();
  // The upper bound is never below the lower, as std::clamp requires: with a hover height of 14
  // both are 14. The random offset comes after, so a spot can lie up to 4 above or below this
  // height.
  candidate.y = std::clamp(candidate.y, _initialHeight, std::max(kCeiling, _initialHeight));
  candidate += eng::Random::InsideUnitSphere() * eng::Random::Range(kHopMin, kHopMax);
  // One candidate a frame: a blocked one leaves the flag up, and another is drawn in the next
  // frame.
  if (CheckPosition(candidate) && CheckTrajectory(candidate)) {
    _maxTries = kTries;
    Reposition(candidate, true);
  }
}

void Drone::Settle() {
  // Lowered at once, or Update would start this again every frame.
  _lookingForPath = false;
  eng::Log::Info("Drone settles: the enemy it followed is gone");
  eng::Transform* transform = GetTransform();
  const Vector3 from = transform->Position();
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(from, Vector3{0, -1, 0}, hit, kGroundReach, SpotMask(),
                             eng::QueryTriggerInteraction::Ignore))
    return;
  const Vector3 rest = hit.point + Vector3{0, kGroundOffset, 0};
  // A drop of 3 units at speed 1 takes 30 s.
  const float time = speed > 0 ? Vector3::Distance(from, rest) / speed * kSettleSlowdown : 0;
  eng::TransformTweens::Move(*transform, rest, time).SetEase(eng::Ease::Linear);
}

void Drone::PlayHit() {
  if (!_alive) return;
  if (eng::Animator* animator = GetComponentInChildren<eng::Animator>(true))
    animator->SetTrigger("Box_Destroy");
}

void Drone::Explode() {
  const Vector3 at = GetTransform()->Position();
  if (_alive) {
    KillTweens();
    if (eng::Animator* animator = GetComponentInChildren<eng::Animator>(true))
      animator->SetEnabled(false);
    _alive = false;
    eng::Log::Info("Drone blown up");
    if (const eng::Template* blast = explosion.Get()) {
      if (eng::GameObject* made = eng::Instantiate(*blast, at, eng::Quaternion::identity()))
        eng::Destroy(made, kBlastLife);
    }
    // Gives each collider a body first, so the push below reaches those pieces as well as the
    // bodies that were there already.
    for (eng::Collider* collider : GetComponentsInChildren<eng::Collider>(true)) {
      auto* body = KZUtils::GetOrAddComponent<eng::Rigidbody>(collider->GetGameObject());
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
    }
    for (eng::Rigidbody* body : GetComponentsInChildren<eng::Rigidbody>(true)) {
      const auto force = static_cast<float>(eng::Random::Range(kPushMin, kPushMax));
      body->AddExplosionForce(force, at, kPushRadius, kPushUp, eng::ForceMode::Impulse);
      KZUtils::GetOrAddComponent<DeadlyPhysics>(body->GetGameObject());
    }
    if (GemBox* gems = box.Get()) gems->Break();
  }
  if (SoundEffect* blast = droneExplosion.Get()) blast->Play3D(at, 1);
  if (SoundEffect* loop = droneLoop.Get()) loop->StopAll();
}

void Drone::OnHit(const ProjectileHitData&) {
  Explode();
}

void Drone::OnExplosion(const ExplosionData&) {
  Explode();
}

Vector3 Drone::ReturnTarget() {
  return GetTransform()->Position() + Vector3{0, kDroneLockLift, 0};
}
