#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "physics/ICollisionListener.h"
#include "player/IExplodable.h"
#include "player/IPhysicsKillable.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

// What a deadly object hands what it strikes (DeadlyPhysics::Data). Valid for the call only.
struct DeadlyPhysicsData {
  // The impulse of the collision.
  eng::Vector3 hitForce;
  // The first contact point.
  eng::Vector3 hitPosition;
};

// A falling or flying heavy object that kills people it strikes. While armed, every collision with
// a body reaches the first physics-killable thing on that body or above it, which decides whether
// the impact kills. It disarms itself once it has been slow (below kSlowSpeed) for kArmedTime in
// all; a blast pushes it and arms it again. Its whole hierarchy is on the layer "Deadly_Physics".
class DeadlyPhysics : public eng::Behaviour, public IExplodable, public eng::ICollisionListener {
  ENG_OBJECT(DeadlyPhysics, eng::Behaviour)

 public:
  using Data = DeadlyPhysicsData;

  static constexpr float kSlowSpeed = 0.5f;
  static constexpr float kArmedTime = 2;
  // The push a blast gives it.
  static constexpr float kBlastForce = 800;
  static constexpr float kBlastRadius = 2;
  static constexpr float kBlastUpForce = 20;

  // Arms it with a fresh kArmedTime (a breaking ice block, a hazard's action).
  void TurnOn();
  // Turns a part into falling debris of `mass` that kills: a dynamic body with gravity (added
  // when missing) and a deadly-physics component (added when missing).
  static void MakeDebris(eng::GameObject& part, float mass);
  bool IsArmed() const { return _active; }

  void OnExplosion(const ExplosionData& data) override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  static void Reflect(eng::TypeBuilder<DeadlyPhysics>& t) {
    t.Method("TurnOn", &DeadlyPhysics::TurnOn);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::Rigidbody> _rb;
  float _killTime = kArmedTime;
  bool _active = true;
};
