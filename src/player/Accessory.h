#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/IDroppable.h"
#include "player/IHittable.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

// Something a character wears on a bone (a hat, a bag, a thing in the hand). While worn its body
// is kinematic without gravity, so it rides the bone, and its collider is on only when asked;
// when the wearer goes ragdoll it can fall off with a push and a spin. Shots that meet its
// collider do nothing to it; they end there when it stops bullets.
class Accessory : public eng::Behaviour, public IDroppable, public IHittable {
  ENG_OBJECT(Accessory, eng::Behaviour)

 public:
  // Falls off when the wearer's ragdoll switches on; otherwise it stays on the bone.
  bool dropOnRagdoll = false;
  // World-space impulse given when it falls off.
  eng::Vector3 force;
  // Impulse torque, in its own axes, given when it falls off.
  eng::Vector3 torque;
  // Whether its collider is on while worn.
  bool enableColliders = false;
  // Whether it stops the bullets that meet it.
  bool killProjectile = false;

  // IDroppable: the collider is on only with enableColliders, the body kinematic without gravity.
  void InitColliders() override;
  // Only with dropOnRagdoll and a body: it leaves its parent where it is, its collider goes on,
  // it falls with gravity and gets `torque`, then `force`.
  void OnDrop() override;

  // IHittable: a hit does nothing; the shot ends here with killProjectile.
  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return killProjectile; }
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }

  // Editor tools: a kinematic body without gravity when there is none, and the check that it
  // has a body and a collider on it or below it (both are needed to fall and to stop shots).
  void AddRigidBody();
  bool HasPhysics() const;

  static void Reflect(eng::TypeBuilder<Accessory>& t) {
    t.Field("dropOnRagdoll", &Accessory::dropOnRagdoll)
        .Field("force", &Accessory::force)
        .Field("torque", &Accessory::torque)
        .Field("enableColliders", &Accessory::enableColliders)
        .Field("killProjectile", &Accessory::killProjectile)
        .Method("AddRigidBody", &Accessory::AddRigidBody);
  }

 protected:
  void Awake() override;

 private:
  eng::Ref<eng::Rigidbody> _rb;
  eng::Ref<eng::Collider> _collider;
};
