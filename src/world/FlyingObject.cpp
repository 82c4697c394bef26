/*
 * Takes an aircraft through take-off, a waypoint flight, landing and crashing. Update or
 * ToggleEngine starts GoAlongPath, which on the ground first waits out the take-off, returns
 * through OnWentUp and then moves the transform with a path tween whose end calls Descend or
 * OnArrived. The flags inAir, _ascending, _alive and _exploded carry the state between these
 * steps. OnKilled hands the motion from tweens to physics; Crash follows at once on the ground, or
 * on hitting a ground layer in the air.
 */
#include "world/FlyingObject.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/util/MiscExtensions.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "nav/Pathfinder.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/CinemaCameraController.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "world/Actor.h"
#include "world/Explosive.h"
#include "world/HeliBlades.h"

ENG_REGISTER(FlyingObject)

using eng::Vector3;

namespace {

constexpr float kTakeOff = 1;
constexpr float kLookTime = 1;
constexpr float kLookDirectionTime = 0.5f;
constexpr float kLeanDegrees = 15;
constexpr float kLeanRate = 2;
constexpr float kLeanThreshold = 0.001f;
constexpr int kPathSamples = 10;
constexpr float kLoopStopDelay = 0.5f;
constexpr float kTumbleTorque = 2000;
constexpr float kTumblePush = 1000;
// The engine is louder through a zoomed scope.
constexpr float kNarrowFov = 5;
constexpr float kWideFov = 61;
constexpr float kNarrowVolume = 0.35f;
constexpr float kWideVolume = 0.1f;

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void FlyingObject::Awake() {
  Vehicle::Awake();
  // GoAlongPath divides by speed, so it must stay above zero; SetSpeed guards the same rule later.
  if (speed <= 0) {
    eng::Log::Error("{}: speed {} refused, 1 taken", Name(), speed);
    speed = 1;
  }
  _rb = GetComponent<eng::Rigidbody>();
  eng::Rigidbody* body = _rb.Get();
  if (inAir) {
    _driving = true;
    TurnBlades();
  } else if (body != nullptr) {
    body->SetUseGravity(true);
  }
  // Seeds the values Lean compares with, so that the first frame does not read as a sudden move or
  // turn.
  _prevPos = body != nullptr ? body->Position() : GetTransform()->Position();
  _previousForward = GetTransform()->Forward();
}

void FlyingObject::OnEnable() {
  _zoomConnection =
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &FlyingObject::OnFovChange);
  _soundConnection = GameEvents::onSoundChanged.Subscribe(this, &FlyingObject::OnSoundChanged);
}

void FlyingObject::OnDisable() {
  _zoomConnection.Disconnect();
  _soundConnection.Disconnect();
  StopLoop();
}

void FlyingObject::SetSpeed(float value) {
  if (value <= 0) {
    eng::Log::Error("{}: speed {} refused, {} kept", Name(), value, speed);
    return;
  }
  speed = value;
}

eng::AudioSource* FlyingObject::LoopSource() const {
  return _loopAudioSource.Get();
}

void FlyingObject::SetLoopVolume(float fov, bool on) {
  eng::AudioSource* source = _loopAudioSource.Get();
  if (source == nullptr) return;
  const float volume = MiscExtensions::Map(fov, kNarrowFov, kWideFov, kNarrowVolume, kWideVolume);
  // Muting sets the volume to 0 and leaves the loop running, so switching sound on needs no
  // restart. The clamp covers fields of view outside 5 to 61.
  source->SetVolume(on ? eng::Mathf::Clamp01(volume) : 0.0f);
}

void FlyingObject::OnSoundChanged(bool on) {
  const CinemaCameraController* rig = The::Camera.Get();
  // Without a camera the wide view is assumed, which gives the quiet end of the range.
  SetLoopVolume(rig != nullptr ? rig->GetFirstPersonFov() : kWideFov, on);
}

void FlyingObject::OnFovChange(float fov, Cameras) {
  SetLoopVolume(fov, Var::GetSoundsEnabled());
}

void FlyingObject::StopLoop() {
  if (SoundEffect* sound = loopSound.Get()) sound->StopAll();
}

void FlyingObject::TurnBlades() {
  for (const eng::Ref<HeliBlades>& rotor : blades) {
    if (HeliBlades* b = rotor.Get()) b->StartRot(inAir);
  }
  // One engine loop, however often the engine is started.
  if (const eng::AudioSource* playing = _loopAudioSource.Get();
      playing != nullptr && playing->IsPlaying())
    return;
  SoundEffect* sound = loopSound.Get();
  _loopAudioSource = sound != nullptr ? sound->Play().Source() : nullptr;
}

void FlyingObject::SetPath(const std::vector<eng::Ref<eng::Transform>>& path, bool autoExit) {
  // A flight under way keeps its own copy of the positions, so new points count from the next
  // GoAlongPath. _autoExit is read when the flight ends and therefore affects the running one too.
  flyPoints = path;
  _autoExit = autoExit;
}

void FlyingObject::IncreaseAlert() {
  for (const SeatData& seat : seats) {
    if (Actor* rider = seat.takenBy.Get()) rider->IncreaseMentalState();
  }
}

void FlyingObject::SetLookDirection(float angle) {
  eng::TransformTweens::Rotate(*GetTransform(), Vector3(0, angle, 0), kLookDirectionTime);
}

void FlyingObject::LookAt(const Vector3& point) {
  // Flattened so that a higher or lower waypoint turns the aircraft without pitching it; Lean
  // tilts the offset child instead.
  const Vector3 towards = Flat(point - GetTransform()->Position());
  // A point straight above or below leaves no direction to look in.
  if (towards.SqrMagnitude() <= 0) return;
  eng::TransformTweens::Rotate(*GetTransform(), eng::Quaternion::LookRotation(towards), kLookTime);
}

eng::Bounds FlyingObject::PathFinderBounds() const {
  return Enclosing(GetGameObject()->GetComponentsInChildren<eng::Collider>(),
                   GetTransform()->Position());
}

void FlyingObject::UpdateGraph() {
  eng::Pathfinder::UpdateGraphs(PathFinderBounds());
}

void FlyingObject::ToggleEngine(bool on) {
  if (!on) {
    Descend();
    return;
  }
  // Starting needs a pilot. Until all are ready the blades and engine sound run, but the aircraft
  // stays put.
  if (!PilotSeated()) return;
  if (AllReady()) {
    GoAlongPath();
  } else {
    TurnBlades();
  }
}

void FlyingObject::ForceExit() {
  OnArrived();
  FreeOccupants();
}

void FlyingObject::GoAlongPath() {
  std::vector<Vector3> positions;
  for (const eng::Ref<eng::Transform>& point : flyPoints) {
    if (const eng::Transform* p = point.Get()) positions.push_back(p->Position());
  }
  if (positions.empty() || !_alive) return;
  if (!inAir) {
    // Update and ToggleEngine can both get here during the take-off second; the flag keeps a
    // second delayed call from being queued.
    if (_ascending) return;
    TurnBlades();
    goingUp = true;
    _ascending = true;
    eng::Tweens::DelayedCall(kTakeOff, [this] {
      // Cleared before OnWentUp, which sets inAir and calls GoAlongPath again; that second pass
      // skips this block and flies.
      _ascending = false;
      OnWentUp([this] { GoAlongPath(); });
    }).SetTarget(this);
    return;
  }
  // Duration is the summed length of the legs between waypoints over speed: points at x 0, 10 and
  // 30 with speed 5 take 30 / 5 = 6 seconds.
  float total = 0;
  for (size_t i = 1; i < positions.size(); ++i)
    total += Vector3::Distance(positions[i - 1], positions[i]);
  // One waypoint: the way there is the whole flight.
  if (total <= 0) total = Vector3::Distance(GetTransform()->Position(), positions.front());
  _previousForward = GetTransform()->Forward();
  _prevPos = GetTransform()->Position();
  eng::Transform* self = GetTransform();
  const size_t count = positions.size();
  // Ends an earlier path or turn on this transform, which would otherwise fight the new tween over
  // it.
  eng::Tweens::KillTarget(self);
  eng::TransformTweens::Path(*self, positions, total / speed, kPathSamples)
      .SetEase(eng::Ease::Linear)
      .OnWaypoint([this, positions, count](int reached) {
        // An index below count is a waypoint to turn towards; count itself marks the end. With
        // three points, 0 to 2 turn the aircraft and 3 finishes the flight.
        const auto p = static_cast<size_t>(reached);
        if (p < count) {
          LookAt(positions[p]);
        } else if (_autoExit) {
          Descend();
        } else {
          OnArrived();
        }
      });
}

void FlyingObject::OnWentUp(const std::function<void()>& afterUp) {
  // The delayed call is bound to this object, not to its transform, so the tween kill in OnKilled
  // does not cancel it; an aircraft shot during take-off is stopped here.
  if (!_alive) return;
  // The pilot may have left or died during the take-off second.
  if (!PilotSeated()) {
    ForceExit();
    return;
  }
  // Must be set before afterUp runs, or GoAlongPath would begin another take-off.
  inAir = true;
  _driving = true;
  eng::Log::Info("{} took off", Name());
  if (eng::Rigidbody* body = _rb.Get()) body->SetUseGravity(false);
  if (afterUp) afterUp();
}

void FlyingObject::Descend() {
  if (inAir) eng::Log::Info("{} landed", Name());
  for (const eng::Ref<HeliBlades>& rotor : blades) {
    if (HeliBlades* b = rotor.Get()) b->SlowDown();
  }
  _driving = false;
  // Cleared before OnArrived, so whatever that sets off already finds the aircraft on the ground.
  inAir = false;
  OnArrived();
  // Comes after the arrival, with the colliders at the landing place.
  UpdateGraph();
  eng::Tweens::DelayedCall(
      kLoopStopDelay, [this] { StopLoop(); }, true)
      .SetTarget(this);
}

void FlyingObject::Update() {
  if (!_alive) return;
  if (AllReady() && !inAir && !goingUp && PilotSeated() && !flyPoints.empty()) GoAlongPath();
  Lean();
  // Remembers that a pilot has been aboard. An aircraft that starts in the air thus does not fall
  // before its pilot is first seated.
  if (PilotSeated()) _killable = true;
  // A flying aircraft whose pilot died goes down.
  if (inAir && !PilotSeated() && _killable) OnKilled();
}

void FlyingObject::Lean() {
  const eng::Transform* self = GetTransform();
  const Vector3 forward = self->Forward();
  const Vector3 position = self->Position();
  eng::Transform* body = offset.Get();
  if (body != nullptr) {
    // A turn shows as a change in the forward direction's x since the last call: from 0.50 to 0.45
    // gives -0.05, past the threshold, and a roll of -15 degrees.
    const float dx = forward.x - _previousForward.x;
    eng::Quaternion roll = eng::Quaternion::identity();
    if (dx < -kLeanThreshold) roll = eng::Quaternion::AngleAxis(-kLeanDegrees, Vector3::forward());
    if (dx > kLeanThreshold) roll = eng::Quaternion::AngleAxis(kLeanDegrees, Vector3::forward());
    const eng::Quaternion pitch = Flat(position - _prevPos).Magnitude() > kLeanThreshold
                                      ? eng::Quaternion::AngleAxis(kLeanDegrees, Vector3::right())
                                      : eng::Quaternion::identity();
    // At 60 frames a second the step is 2 / 60, about 0.033 of the remaining angle for each slerp.
    const float step = kLeanRate * eng::Time::DeltaTime();
    // The two slerps pull towards different targets in turn, so the body settles between them. In
    // straight flight roll pulls to level and pitch to 15 degrees, which holds the nose at about
    // 7.5.
    body->SetLocalRotation(eng::Quaternion::Slerp(body->LocalRotation(), roll, step));
    body->SetLocalRotation(eng::Quaternion::Slerp(body->LocalRotation(), pitch, step));
  }
  _previousForward = forward;
  _prevPos = position;
}

void FlyingObject::OnKilled() {
  if (!_alive) return;
  Utilities::SetLayer(GetGameObject(), "Environment");
  // The tweens go first, since they would keep writing the transform while physics moves the body.
  eng::Tweens::KillTarget(GetTransform());
  if (eng::Transform* body = offset.Get()) eng::Tweens::KillTarget(body);
  eng::Rigidbody* rb = _rb.Get();
  if (rb != nullptr) {
    // A kinematic body ignores gravity and the impulses below.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  if (inAir) {
    if (rb != nullptr) {
      // Up or down decides which way it spins about the vertical.
      const Vector3 axis = Utilities::CoinFlip() ? Vector3::up() : Vector3::down();
      rb->AddTorque(axis * kTumbleTorque, eng::ForceMode::Impulse);
      rb->AddForce(GetTransform()->Forward() * kTumblePush, eng::ForceMode::Impulse);
    }
  } else {
    // Already on the ground, so no fall will bring the collision that OnCollisionEnter waits for.
    Crash();
  }
  _alive = false;
  eng::Log::Info("{} is going down", Name());
}

void FlyingObject::OnCollisionEnter(const eng::Collision& collision) {
  // Counts just for an aircraft that was killed in the air and has not blown up yet.
  if (_alive || _exploded || !inAir || collision.collider == nullptr) return;
  // Our buildings and roofs are on "Obstacle"; "Obstacles" is kept for content that names it.
  const uint32_t ground =
      eng::ProjectSettings::GetMask({"Default", "Ground", "Obstacles", "Obstacle"});
  // Layer returns an index, so it is shifted into a mask bit: layer 8 becomes 256. Touching
  // another layer lets the fall go on.
  if ((ground & (1u << collision.collider->GetGameObject()->Layer())) != 0) Crash();
}

void FlyingObject::Crash() {
  if (_exploded) return;
  // Set before the blast below, which runs at once and may reach this aircraft; OnExplosion then
  // returns instead of crashing it again.
  _exploded = true;
  _driving = false;
  for (const eng::Ref<HeliBlades>& rotor : blades) {
    if (HeliBlades* b = rotor.Get()) b->KillBlades();
  }
  StopLoop();
  eng::Log::Info("{} crashed", Name());
  if (const eng::Template* blast = explosive.Get()) {
    eng::GameObject* made =
        eng::Instantiate(*blast, GetTransform()->Position(), eng::Quaternion::identity());
    if (auto* bomb = made != nullptr ? made->GetComponent<Explosive>() : nullptr) bomb->Explode();
  }
}

eng::Transform* FlyingObject::GetTarget() {
  return GetTransform();
}

void FlyingObject::OnExplosion(const ExplosionData&) {
  if (_exploded) return;
  // On the ground OnKilled has already crashed it and the next call does nothing. In the air,
  // Crash blows it up there without waiting for the fall to end, even if it was already going
  // down.
  OnKilled();
  Crash();
}
