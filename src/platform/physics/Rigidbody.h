#pragma once

#include "engine/Component.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

class btRigidBody;

namespace eng {

struct BodyEntry;

// How a push reaches a body. Force and Acceleration act over the next physics step; Impulse and
// VelocityChange change the velocity at once. Force and Impulse take the mass (and for torques the
// inertia) into account; Acceleration and VelocityChange do not.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about (world axes); flags that combine with |.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// A body moved by the physics world. Its colliders are those on its object and below it that do
// not belong to a nearer body; their volumes give its centre of mass and inertia. A dynamic body
// writes its placement to its transform after each physics step; a kinematic one follows its
// transform (teleporting) or MovePosition / MoveRotation (moving through the step, pushing what it
// meets). Moving the transform of a dynamic body teleports it and keeps its velocity.
//
// The body is in the world while its object is active in the hierarchy. Forces, torques and
// explosions reach only a dynamic body in the world; velocities set outside the world are kept
// and used when it enters. Angular quantities are in radians.
class Rigidbody : public Component {
  ENG_OBJECT(Rigidbody, Component)

 public:
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  // At least 1e-7.
  void SetMass(float mass);
  // Linear damping: the velocity loses drag x step of itself each step (never reversing).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  // Turning kinematic stops the body; turning dynamic starts it from rest.
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // The spin is clamped to this (radians per second) after every push and step.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);

  // The placement of the body's transform. Setting it teleports the body and its transform.
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 WorldCenterOfMass() const;

  // Kinematic bodies reach the placement at the end of the next physics step, pushing dynamic
  // bodies on the way; dynamic bodies teleport at once.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // `force` in the body's own axes.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A force at a world point: it also turns the body about its centre of mass.
  void AddForceAtPosition(const Vector3& force, const Vector3& position,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`, applied at the centre of mass: `force` at the centre, falling
  // linearly to nothing at `radius` and beyond (radius 0: full force at any distance). The
  // direction is taken from a centre lowered by `upwardsModifier` along y, which lifts the body.
  void AddExplosionForce(float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  static void Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .Method("SetIsKinematic", &Rigidbody::SetIsKinematic);
  }

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;
  // The Bullet body once the world has caught up with every change; null outside the world.
  btRigidBody* SyncedBody() const;
  // The same, for a body that forces move.
  btRigidBody* DynamicBody() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7.0f;
  // Used while the body is not in the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  BodyEntry* entry_ = nullptr;
};

}  // namespace eng
