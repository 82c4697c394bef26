/*
 * Lets a heavy body strike killable things while it is armed, and disarms it after enough time
 * spent slow. Update runs the countdown, OnCollisionEnter passes hits on, and TurnOn or a blast
 * refills the countdown. They share the armed flag, which starts true, so a new component needs no
 * call to be armed.
 */
#include "world/DeadlyPhysics.h"

#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "physics/Rigidbody.h"
#include "world/Explosive.h"

ENG_REGISTER(DeadlyPhysics);

void DeadlyPhysics::Awake() {
  Utilities::SetLayer(GetGameObject(), "Deadly_Physics");
  _rb = GetComponent<eng::Rigidbody>();
}

void DeadlyPhysics::MakeDebris(eng::GameObject& part, float mass) {
  auto* body = part.GetComponent<eng::Rigidbody>();
  if (body == nullptr) body = part.AddComponent<eng::Rigidbody>();
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  body->SetMass(mass);
  // Comes after the body is in place because Awake looks the body up only once. A part that
  // already has the component keeps its armed state and countdown.
  if (part.GetComponent<DeadlyPhysics>() == nullptr) part.AddComponent<DeadlyPhysics>();
}

void DeadlyPhysics::TurnOn() {
  _active = true;
  _killTime = kArmedTime;
}

void DeadlyPhysics::Update() {
  const eng::Rigidbody* body = _rb.Get();
  if (!_active || body == nullptr) return;
  // Fast spells pause the countdown without refilling it: after 1.5 seconds slow and one second
  // fast, just over 0.5 seconds slow disarms it.
  if (body->Velocity().Magnitude() < kSlowSpeed) _killTime -= eng::Time::DeltaTime();
  if (_killTime < 0) _active = false;
}

void DeadlyPhysics::OnCollisionEnter(const eng::Collision& collision) {
  if (!_active || collision.rigidbody == nullptr) return;
  auto* victim = collision.rigidbody->GetGameObject()->GetComponentInParent<IPhysicsKillable>();
  if (victim == nullptr) return;
  DeadlyPhysicsData data;
  data.hitForce = collision.impulse;
  if (!collision.contacts.empty()) data.hitPosition = collision.contacts.front().point;
  victim->OnPhysicsHit(data);
}

void DeadlyPhysics::OnExplosion(const ExplosionData& data) {
  if (eng::Rigidbody* body = _rb.Get())
    body->AddExplosionForce(kBlastForce, data.position, kBlastRadius, kBlastUpForce,
                            eng::ForceMode::Impulse);
  TurnOn();
}
