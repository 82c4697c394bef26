#pragma once

#include "physics/Collider.h"

namespace eng {

// A capsule around the collider's centre along one of the object's axes (`direction` 0 x, 1 y,
// 2 z). `height` is the whole length, caps included; a height below twice the radius gives a
// sphere. The axis's scale scales the height, the larger of the other two the radius.
class CapsuleCollider : public Collider {
  ENG_OBJECT(CapsuleCollider, Collider)

 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  // Values outside 0..2 are refused (logged).
  void SetDirection(int direction);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
