/*
 * Adds hit points, smoke and a staged wreck to the flying object. OnHit wears down _health and
 * calls OnKilled at 0, which swaps the colliders and sets a deadline for Crash; a crash on contact
 * may come sooner. The overrides lean on FlyingObject for the flight and the fall, and keep the
 * path-finding graph in step with where the aircraft stands or lies.
 */
#include "world/Helicopter.h"

#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "nav/Pathfinder.h"
#include "physics/Collider.h"
#include "player/Projectile.h"
#include "tween/Tweens.h"
#include "world/DeadlyPhysics.h"

ENG_REGISTER(Helicopter)

namespace {

constexpr float kCrashCheck = 3;
constexpr float kTakeOffSpotFree = 3;
constexpr float kWreckRescan = 2;
constexpr float kDebrisMass = 100;
constexpr float kLockOnRise = 0.5f;

}  // namespace

void Helicopter::Awake() {
  FlyingObject::Awake();
  // Built here rather than in the constructor, so that it takes the `life` set on the object.
  _health = Health(life);
  ToggleSmoke(false);
}

void Helicopter::Start() {
  // Kept while it still stands on the ground, since its bounds move with it once it flies and the
  // take-off spot has to be rescanned later.
  if (!inAir) _initialBounds = PathFinderBounds();
}

void Helicopter::OnHit(const ProjectileHitData& data) {
  if (!_alive || !_health.IsAlive()) return;
  _health.OnDamage(data.damage);
  // After the damage, so the smoke follows the new share: a hit of 50 on a life of 200 passes
  // 0.75.
  ToggleSmoke(true);
  if (_health.currentHealth <= 0) OnKilled();
}

void Helicopter::ToggleSmoke(bool active) {
  Vehicle::ToggleSmoke(smokeEffect.Get(), _health.Percentage(), smokeMultiplier, active);
}

eng::Vector3 Helicopter::ReturnTarget() {
  return GetTransform()->Position() + eng::Vector3::up() * kLockOnRise;
}

void Helicopter::OnWentUp(const std::function<void()>& afterUp) {
  FlyingObject::OnWentUp(afterUp);
  eng::Tweens::DelayedCall(
      kTakeOffSpotFree, [this] { eng::Pathfinder::UpdateGraphs(_initialBounds); }, true)
      .SetTarget(this);
}

void Helicopter::OnKilled() {
  if (!_alive) return;
  if (eng::Collider* main = mainCollider.Get()) {
    // The search also finds the main collider itself, so it is skipped here and switched off after
    // the loop.
    for (eng::Collider* collider :
         main->GetGameObject()->GetComponentsInChildren<eng::Collider>(true)) {
      if (collider != main) collider->SetEnabled(true);
    }
    main->SetEnabled(false);
  }
  // The fall may never touch the ground, so the crash is forced after this delay. If contact came
  // first, the Exploded check in Crash drops the late call.
  eng::Tweens::DelayedCall(
      kCrashCheck, [this] { Crash(); }, true)
      .SetTarget(this);
  FlyingObject::OnKilled();
  if (const Sounds* sounds = The::UISounds.Get()) {
    if (SoundEffect* sound = sounds->heliKilled.Get()) sound->Play3D(GetTransform()->Position());
  }
}

void Helicopter::Crash() {
  if (Exploded()) return;
  UpdateGraph();
  // A second scan, because the wreck and its parts may have moved since the first.
  eng::Tweens::DelayedCall(
      kWreckRescan, [this] { UpdateGraph(); }, true)
      .SetTarget(this);
  ToggleSmoke(false);
  for (const eng::Ref<eng::GameObject>& part : toRb) {
    eng::GameObject* obj = part.Get();
    if (obj == nullptr) continue;
    DeadlyPhysics::MakeDebris(*obj, kDebrisMass);
    Utilities::SetLayer(obj, "Environment");
  }
  FlyingObject::Crash();
  if (SoundEffect* sound = crashSound.Get()) sound->Play3D(GetTransform()->Position());
}
