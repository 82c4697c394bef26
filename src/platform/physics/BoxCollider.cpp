#include "physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "physics/BulletMath.h"

namespace eng {

ENG_REGISTER(BoxCollider)

namespace {

Vector3 Abs(const Vector3& v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
  const Vector3 magnitude = Abs(size);
  if (magnitude == size_) return;
  size_ = magnitude;
  GeometryChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  const Vector3 half = Vector3::Scale(Abs(size_), Abs(scale)) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner one.
  const float thinnest = std::min({half.x, half.y, half.z});
  shape->setMargin(std::min(shape->getMargin(), thinnest * 0.25f));
  return shape;
}

}  // namespace eng
