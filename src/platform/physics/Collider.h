#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "math/Bounds.h"
#include "math/Vector3.h"

class btCollisionShape;

namespace eng {

class Rigidbody;
struct ColliderEntry;

// The shape of an object for contacts, triggers and the Physics queries. A collider is in the
// physics world while it is enabled and its object is active in the hierarchy. It follows its
// transform (placement, parent, world scale) and moves with the nearest Rigidbody on its object or
// above it; with none it is static. Changes show in the next query or physics step.
class Collider : public Behaviour {
  ENG_OBJECT(Collider, Behaviour)

 public:
  ~Collider() override;

  // A trigger reports overlaps (ITriggerListener) instead of pushing.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's own space; it scales with the object.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The body this collider moves with; null when it is static or not in the world.
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the shape; an empty box at the object's position while the
  // collider is not in the world.
  Bounds WorldBounds() const;
  // The point of the shape nearest to `point`: `point` itself when it lies inside, and also for a
  // triangle mesh or a collider that is not in the world.
  Vector3 ClosestPoint(const Vector3& point) const;

  // For the physics world: the shape in world units for an object of world scale `scale`,
  // centred on the collider's centre and in the object's axes.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // A triangle mesh: it cannot be part of a moving body's solid shape.
  virtual bool IsConcave() const { return false; }
  // Grows whenever the shape's dimensions change.
  uint32_t GeometryVersion() const { return geometryVersion_; }

  static void Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
  }

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this when their dimensions change.
  void GeometryChanged();
  // Sets one of the shape's lengths to the magnitude of `value`, noting a change.
  void SetLength(float& length, float value);

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vector3 center_;
  uint32_t geometryVersion_ = 0;
  ColliderEntry* entry_ = nullptr;
};

}  // namespace eng
