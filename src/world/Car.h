#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"
#include "player/ILockable.h"
#include "world/BezierSpline.h"
#include "world/Health.h"
#include "world/Vehicle.h"

// A car driving its Bezier path: it moves only with its engine on, its driver seated and every
// reserved seat taken; it slows through bends and towards the end of an open path, where it
// stops and tells its riders. It sways its body and spins its wheels, smokes when damaged, and
// blows up into a burning wreck whose parts turn dangerous when a later blast reaches them.
//
// Its speed is a distance per frame (maxSpeed 1 is 60 units a second at 60 frames per second):
// slow motion slows only its acceleration. It runs on the engine's per-frame calls, so it keeps
// driving after the level's result. A path that is no path (BezierSpline::IsPath) is logged
// once and the car stays where it stands.
class Car : public Vehicle, public IExplodable, public IHittable, public ILockable {
  ENG_OBJECT(Car, Vehicle)

 public:
  float maxSpeed = 1;
  // Speed gained, and lost when braking, per second.
  float acceleration = 0.2f;
  float deceleration = 0.5f;
  // The smoke holder (its first child is the smoke); also where enemies aim.
  eng::Ref<eng::Transform> smokeEffect;
  int life = 200;
  // Its position is the blast's centre, its bounds the wreck's area in the grid.
  eng::Ref<eng::Collider> explodedCollider;
  bool canExplode = true;
  float smokeMultiplier = 5;
  eng::Color dead{0.5f, 0.5f, 0.5f, 1};
  // The body that sways.
  eng::Ref<eng::Transform> forceReference;
  // The holder of the wreck's parts.
  eng::Ref<eng::GameObject> colliders;
  std::vector<eng::Ref<eng::Transform>> wheels;
  eng::Ref<BezierSpline> path;
  // The intact car's collider object: its colliders give the grid area and the lock-on point.
  eng::Ref<eng::GameObject> mainCollider;

  float Speed() const { return _speed; }
  float Progress() const { return _progress; }
  bool EngineRunning() const { return _engineRunning; }
  const Health& GetHealth() const { return _health; }

  void ToggleEngine(bool on) override;
  // Stops, tells the riders, then makes each occupant's behaviour end its ride and frees the
  // seats.
  void ForceExit() override;
  // Stops at the end of its path: the brakes squeak, the engine goes off, the riders are told.
  void OnArrived() override;
  // Places the car at the start of its path, facing along it.
  void Snap();
  void SetPosition(const eng::Vector3& position);
  // Blows the car up (nothing when it cannot explode); a blast reaching the wreck makes its
  // parts dangerous.
  void Explode();
  // Shows the smoke below two thirds of the health, thicker below a third; hides it.
  void ToggleSmoke(bool active);

  void OnExplosion(const ExplosionData& data) override;
  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return true; }
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }
  eng::Vector3 ReturnTarget() override;
  bool AliveCheck() override { return _alive; }

  static void Reflect(eng::TypeBuilder<Car>& t) {
    t.Field("maxSpeed", &Car::maxSpeed)
        .Field("acceleration", &Car::acceleration)
        .Field("deceleration", &Car::deceleration)
        .Field("smokeEffect", &Car::smokeEffect)
        .Field("life", &Car::life)
        .Field("explodedCollider", &Car::explodedCollider)
        .Field("canExplode", &Car::canExplode)
        .Field("smokeMultiplier", &Car::smokeMultiplier)
        .Field("dead", &Car::dead)
        .Field("forceReference", &Car::forceReference)
        .Field("colliders", &Car::colliders)
        .Field("wheels", &Car::wheels)
        .Field("path", &Car::path)
        .Field("mainCollider", &Car::mainCollider);
  }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  eng::Bounds PathFinderBounds() const override;

 private:
  // The path when it is one; null otherwise.
  BezierSpline* Path() const;
  void Init();
  void DriveAlongPath();
  void Turn();
  void UpdateSpeed();
  void Decelerate(float floor);
  void Accelerate();
  void UpdateSpeedForces();
  std::vector<eng::Rigidbody*> Parts() const;

  float _maxSpeed = 1;
  float _acceleration = 0.2f;
  float _deceleration = 0.5f;
  float _speed = 0;
  bool _engineRunning = false;
  float _progress = 0;
  eng::Vector3 _previousDirection;
  float _previousSpeed = 0;
  Health _health;
  float _gridUpdate = 1;
};
