#pragma once

#include "physics/Collider.h"

namespace eng {

// A sphere around the collider's centre. Under a non-uniform scale the largest axis scales the
// radius.
class SphereCollider : public Collider {
  ENG_OBJECT(SphereCollider, Collider)

 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

  static void Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius_);
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
