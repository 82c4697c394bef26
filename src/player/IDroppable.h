#pragma once

namespace eng {
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

// Something a character holds or wears that falls when the character goes ragdoll.
class IDroppable {
 public:
  virtual ~IDroppable() = default;
  // Held: its physics stays out of the way.
  virtual void InitColliders() = 0;
  // Let go: it falls on its own.
  virtual void OnDrop() = 0;

 protected:
  // Held: the body (when any) rides its bone, kinematic without gravity; the collider (when any)
  // is on only with `colliderOn`.
  static void Hold(eng::Rigidbody* body, eng::Collider* collider, bool colliderOn);
  // Let go: it leaves its parent where it is, its collider (when any) goes on and the body falls
  // with gravity.
  static void Release(eng::Transform& transform, eng::Rigidbody& body, eng::Collider* collider);
};
