/*
 * Drives a car along a spline, sways its body with the change of speed, and turns it into a wreck
 * when it explodes. In a driving frame Update first moves the car by the current speed, then picks
 * the speed for the next frame, then applies wheels and sway. _progress is the share of the path's
 * length covered, from 0 to 1, and _previousSpeed tells the sway whether the car is gaining or
 * losing speed. Once _alive is false, driving stops for good and LateUpdate only refreshes the
 * path-finding area around the wreck.
 */
#include "world/Car.h"

#include <cmath>

#include "anim/MaterialPropertyBlock.h"
#include "anim/MeshRenderer.h"
#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/util/MiscExtensions.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/CinemaCameraController.h"
#include "player/Projectile.h"
#include "tween/Easing.h"
#include "world/Actor.h"
#include "world/BezierSpline.h"
#include "world/DeadlyPhysics.h"
#include "world/Explosive.h"

ENG_REGISTER(Car)

using eng::Vector3;

namespace {

constexpr int kArcSegments = 100;
// A bend: the path's direction 5 % further on differs by more than about 21.5 degrees.
constexpr float kBendAhead = 0.05f;
constexpr float kBendDot = 0.93f;
// The last tenth of an open path, where the car slows for its stop.
constexpr float kEndStretch = 0.1f;
// On an open path the heading is held from here on, so the car comes to rest without turning
// further.
constexpr float kTurnUntil = 0.95f;
constexpr float kSwayOffset = 0.025f;
constexpr float kSwayDegrees = 1.5f;
// Degrees per unit of speed in each frame: a speed of 0.5 turns a wheel by 50 degrees.
constexpr float kWheelDegrees = 100;
constexpr float kBlastLife = 5;
constexpr float kBlastShakeGain = 0.5f;
constexpr float kBlastShakeFrequency = 0.1f;
constexpr float kBlastShakeTime = 1;
constexpr float kGridRefreshMin = 1;
constexpr float kGridRefreshMax = 1.5f;

void PlayAt(const eng::AssetRef<SoundEffect>& sound, const Vector3& at) {
  if (SoundEffect* effect = sound.Get()) effect->Play3D(at);
}

const Sounds* Registry() {
  return The::UISounds.Get();
}

}  // namespace

void Car::Awake() {
  // Driving reads these copies, so changing the public fields after Awake has no effect on it.
  _maxSpeed = maxSpeed;
  _acceleration = acceleration;
  _deceleration = deceleration;
  Vehicle::Awake();
  Init();
  // Set before the smoke call below, which passes on the health percentage.
  _health = Health(life);
  ToggleSmoke(false);
}

BezierSpline* Car::Path() const {
  BezierSpline* spline = path.Get();
  return spline != nullptr && spline->IsPath() ? spline : nullptr;
}

void Car::Init() {
  if (BezierSpline* spline = path.Get()) {
    spline->CalculateArcLenghts(kArcSegments);
    if (spline->IsPath()) {
      Snap();
    } else {
      eng::Log::Warning("Car {}: no path (a path needs 4 points and some length)", Name());
    }
  }
  // Taken after Snap, so the first Turn blends from the direction the car faces at the start of
  // its path.
  _previousDirection = GetTransform()->Forward();
}

void Car::Snap() {
  BezierSpline* spline = path.Get();
  if (spline == nullptr) return;
  // Measured again here because Snap can also be called on its own, when the spline may have
  // changed since Init.
  spline->CalculateArcLenghts(kArcSegments);
  if (!spline->IsPath()) return;
  GetTransform()->SetPositionAndRotation(
      spline->GetAccuratePoint(0), eng::Quaternion::LookRotation(spline->GetAccurateDirection(0)));
}

void Car::ToggleEngine(bool on) {
  _engineRunning = on;
  _driving = on;
}

void Car::SetPosition(const Vector3& position) {
  GetTransform()->SetPosition(position);
}

void Car::Update() {
  // The speed is a distance per frame, so without the time check the car would go on moving while
  // time stands still.
  if (Path() == nullptr || !_alive || eng::Time::DeltaTime() <= 0) return;
  if (!_engineRunning) {
    // With the engine off only the speed runs down; the position stays, since DriveAlongPath is
    // not called.
    Decelerate(0);
  } else if (HasDriver() && AllReady()) {
    DriveAlongPath();
    // Arrived, it stands: no last brake step lifting it off 0.
    if (_engineRunning) UpdateSpeed();
  }
  UpdateSpeedForces();
}

void Car::LateUpdate() {
  if (_alive) return;
  _gridUpdate -= eng::Time::DeltaTime();
  if (_gridUpdate >= 0) return;
  _gridUpdate = eng::Random::Range(kGridRefreshMin, kGridRefreshMax);
  // The wreck's parts can still move after the blast, so its area is refreshed every 1 to 1.5
  // seconds, not just once.
  if (const eng::Collider* wreck = explodedCollider.Get()) UpdateGraph(wreck->WorldBounds());
}

void Car::DriveAlongPath() {
  const BezierSpline* spline = Path();
  // A speed of 1 on a path 200 units long adds 0.005 per frame. Update has already checked that
  // there is a path.
  _progress += _speed / spline->GetAccurateDistance();
  if (spline->Loop()) {
    // Keeps the overshoot, so a lap ending at 1.003 goes on from 0.003 without a jump.
    if (_progress >= 1) _progress = std::fmod(_progress, 1.0f);
    Turn();
  } else {
    _progress = eng::Mathf::Clamp01(_progress);
  }
  SetPosition(spline->GetAccuratePoint(_progress));
  if (spline->Loop()) return;
  if (_progress < kTurnUntil) Turn();
  if (_progress >= 1) OnArrived();
}

void Car::Turn() {
  const BezierSpline* spline = Path();
  const Vector3 ahead = spline->GetAccurateDirection(std::fmod(_progress, 1.0f));
  // Halfway between the path's direction and the last heading, so a sharp change is spread over
  // several frames. Exactly opposite directions cancel to zero, which gives no rotation to look
  // along; the car then keeps its rotation for that frame.
  const Vector3 d = Vector3::LerpUnclamped(ahead, _previousDirection, 0.5f);
  if (d.SqrMagnitude() > 0) GetTransform()->SetRotation(eng::Quaternion::LookRotation(d));
  _previousDirection = d;
}

void Car::UpdateSpeed() {
  const BezierSpline* spline = Path();
  const float bend =
      Vector3::Dot(spline->GetAccurateDirection(eng::Mathf::Clamp01(_progress)),
                   spline->GetAccurateDirection(eng::Mathf::Clamp01(_progress + kBendAhead)));
  // Bends brake only above half the top speed. The sharper the bend, the lower the floor: on a
  // linear scale a dot of 0.62 gives three quarters of the top speed. The floor is capped at the
  // current speed because Decelerate would otherwise lift a slower car up to it.
  if (bend < kBendDot && _speed > 0.5f * _maxSpeed) {
    Decelerate(
        std::min(MiscExtensions::Map(bend, 0.3f, 0.94f, 0.5f * _maxSpeed, _maxSpeed), _speed));
    return;
  }
  if (!spline->Loop() && 1 - _progress <= kEndStretch) {
    // The floor falls with the remaining way: half the top speed at progress 0.95, a twentieth at
    // 0.995. It goes no lower, so the car keeps creeping until it reaches 1 and OnArrived can run.
    Decelerate(std::max(std::min(_speed, (1 - _progress) * 10 * _maxSpeed), _maxSpeed / 20));
    return;
  }
  Accelerate();
}

void Car::Decelerate(float floor) {
  _previousSpeed = _speed;
  const float slower = _speed - eng::Time::DeltaTime() * _deceleration;
  // The floor is limited to the top speed because std::clamp needs its lower bound not to exceed
  // the upper one.
  _speed = std::max(0.0f, std::clamp(slower, std::min(floor, _maxSpeed), _maxSpeed));
}

void Car::Accelerate() {
  _previousSpeed = _speed;
  _speed =
      std::max(0.0f, std::clamp(_speed + eng::Time::DeltaTime() * _acceleration, 0.0f, _maxSpeed));
}

void Car::UpdateSpeedForces() {
  const float s = _maxSpeed > 0 ? _speed / _maxSpeed : 0;
  for (const eng::Ref<eng::Transform>& wheel : wheels) {
    if (eng::Transform* w = wheel.Get()) w->Rotate(Vector3(_speed * kWheelDegrees, 0, 0));
  }
  eng::Transform* body = forceReference.Get();
  if (body == nullptr) return;
  Vector3 offset = body->LocalPosition();
  eng::Quaternion rotation = body->LocalRotation();
  // The body's neutral pose is the target at rest and at full speed. At a steady speed in between,
  // the target is the current pose, so the body holds still.
  if (eng::Mathf::Approximately(_speed, 0) || eng::Mathf::Approximately(_speed, _maxSpeed)) {
    offset = Vector3::zero();
    rotation = eng::Quaternion::identity();
  }
  // Gaining speed pushes the body back and tilts it, more so the nearer it is to top speed; at
  // half speed the offset is 0.0125 and the tilt 0.75 degrees.
  if (_previousSpeed < _speed) {
    const float h = eng::Easing::Evaluate(eng::Ease::InOutSine, s);
    offset = Vector3::back() * (kSwayOffset * h);
    rotation = eng::Quaternion::Euler(Vector3::left() * (kSwayDegrees * h));
  } else if (_previousSpeed > _speed) {
    // Inverted, so the forward dip grows as the car slows down.
    const float h = 1 - eng::Easing::Evaluate(eng::Ease::InOutSine, s);
    offset = Vector3::forward() * (kSwayOffset * h);
    rotation = eng::Quaternion::Euler(Vector3::right() * (kSwayDegrees * h));
  }
  // Each frame covers half of the way to the target, which softens the switch between speeding up
  // and braking.
  body->SetLocalPosition((offset + body->LocalPosition()) * 0.5f);
  body->SetLocalRotation(eng::Quaternion::LerpUnclamped(rotation, body->LocalRotation(), 0.5f));
}

void Car::OnArrived() {
  if (const Sounds* sounds = Registry()) PlayAt(sounds->carStopSqueak, GetTransform()->Position());
  ToggleEngine(false);
  // ForceExit comes through here too, so the progress check keeps a car stopped on the way from
  // being logged as arrived.
  if (_alive && _progress >= 1) eng::Log::Info("{} arrived at the end of its road", Name());
  Vehicle::OnArrived();
  _speed = 0;
  UpdateGraph(PathFinderBounds());
}

void Car::ForceExit() {
  if (_alive) eng::Log::Info("{} stops: its riders get out", Name());
  // The riders are told of the stop before their seats are freed.
  OnArrived();
  FreeOccupants();
}

eng::Bounds Car::PathFinderBounds() const {
  const eng::GameObject* main = mainCollider.Get();
  return main != nullptr
             ? Enclosing(main->GetComponents<eng::Collider>(), main->GetTransform()->Position())
             : eng::Bounds(GetTransform()->Position(), Vector3::zero());
}

eng::Transform* Car::GetTarget() {
  eng::Transform* smoke = smokeEffect.Get();
  return smoke != nullptr ? smoke : GetTransform();
}

Vector3 Car::ReturnTarget() {
  const eng::GameObject* main = mainCollider.Get();
  return main != nullptr ? main->GetTransform()->Position() : GetTransform()->Position();
}

void Car::OnHit(const ProjectileHitData& data) {
  if (!_health.IsAlive() || !_alive) return;
  _health.OnDamage(data.damage);
  ToggleSmoke(true);
  // When canExplode is off, Explode returns at once and _alive stays true, so a car with no health
  // left can still drive.
  if (_health.currentHealth <= 0) Explode();
}

void Car::OnExplosion(const ExplosionData&) {
  Explode();
}

void Car::ToggleSmoke(bool active) {
  Vehicle::ToggleSmoke(smokeEffect.Get(), _health.Percentage(), smokeMultiplier, active);
}

std::vector<eng::Rigidbody*> Car::Parts() const {
  return GetGameObject()->GetComponentsInChildren<eng::Rigidbody>(true);
}

void Car::Explode() {
  if (!canExplode) return;
  const std::vector<eng::Rigidbody*> parts = Parts();
  const Vector3 at = GetTransform()->Position();
  if (!_alive) {
    const Sounds* sounds = Registry();
    for (eng::Rigidbody* part : parts) {
      eng::GameObject* obj = part->GetGameObject();
      if (obj->GetComponent<DeadlyPhysics>() == nullptr) obj->AddComponent<DeadlyPhysics>();
      if (sounds != nullptr) {
        PlayAt(sounds->vehicleExplosionByBullet, at);
        PlayAt(sounds->vehicleExplosionAddon, at);
      }
      if (auto* renderer = obj->GetComponent<eng::MeshRenderer>()) {
        eng::MaterialPropertyBlock block;
        // The block is read first so that the renderer's other properties survive the change of
        // colour.
        renderer->GetPropertyBlock(block);
        block.SetColor("_Color", dead);
        renderer->SetPropertyBlock(block);
      }
    }
    return;
  }
  // Must come before _alive is cleared: the riders leave a car that still counts as alive, and
  // ForceExit logs its stop only in that state.
  ForceExit();
  _alive = false;
  eng::Log::Info("{} exploded", Name());
  // The intact car's colliders go off before those of the parts come on, so the loose parts do not
  // start inside the old shape.
  if (eng::GameObject* main = mainCollider.Get()) {
    for (eng::Collider* collider : main->GetComponents<eng::Collider>())
      collider->SetEnabled(false);
  }
  for (eng::Rigidbody* part : parts) {
    for (eng::Collider* collider : part->GetGameObject()->GetComponents<eng::Collider>())
      collider->SetEnabled(true);
    part->SetIsKinematic(false);
    part->SetUseGravity(true);
  }
  ToggleSmoke(false);
  const eng::Collider* centre = explodedCollider.Get();
  const Vector3 blastAt = centre != nullptr ? centre->GetTransform()->Position() : at;
  // A blast can destroy a car with health left, so the rest is taken away here.
  _health.Kill();
  const GameResources* resources = The::Resources.Get();
  eng::GameObject* blast =
      Utilities::CreateObject(resources != nullptr ? resources->defaultExplosion.Get() : nullptr,
                              blastAt, eng::Quaternion::identity(), "Environment");
  if (auto* explosive = blast != nullptr ? blast->GetComponent<Explosive>() : nullptr) {
    explosive->Explode();
    eng::Destroy(explosive, kBlastLife);
  }
  GameEvents::onExplosion.Raise(blastAt);
  CinemaCameraController::ShakeMainCam(at, kBlastShakeGain, kBlastShakeFrequency, kBlastShakeTime);
}
