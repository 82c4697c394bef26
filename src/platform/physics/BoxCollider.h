#pragma once

#include "physics/Collider.h"

namespace eng {

// A box of `size` (in the object's own units) around the collider's centre.
class BoxCollider : public Collider {
  ENG_OBJECT(BoxCollider, Collider)

 public:
  Vector3 Size() const { return size_; }
  // Negative sizes count as their magnitude.
  void SetSize(const Vector3& size);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

  static void Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size_); }

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace eng
